#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for the given seconds.
# Usage: scripts/fuzz.sh [seconds]   (default 60). Exits non-zero when the fuzzer finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_BUILD_FUZZ=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_frames fuzz_rtf
CORPUS=build-fuzz/corpus/frames
mkdir -p "$CORPUS"
# A few real frames to start from.
printf '\xe1\x02\x3b\x80\x1e' >"$CORPUS/status"
printf '\xe1\x06\x07\x0c\x01\xf5\x01\x00\x1e' >"$CORPUS/event"
printf '\xe1\x07\x11\x01\x07\x00\x01\x08\x00\x00\x1e' >"$CORPUS/lists"
./build-fuzz/bin/fuzz_frames -max_total_time="$SECONDS_TO_RUN" -max_len=512 -print_final_stats=1 \
  "$CORPUS" 2>&1 | tail -n 15
# The RTF reader, from our own output, a LibreOffice file and escapes in GBK.
RTF_CORPUS=build-fuzz/corpus/rtf
mkdir -p "$RTF_CORPUS"
cp tests/premeet/fixtures/rtf/*.rtf "$RTF_CORPUS"/ 2>/dev/null || true
./build-fuzz/bin/fuzz_rtf -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -print_final_stats=1 \
  "$RTF_CORPUS" 2>&1 | tail -n 15
echo "fuzz: clean run of ${SECONDS_TO_RUN}s"
