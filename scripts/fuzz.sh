#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for the given seconds.
# Usage: scripts/fuzz.sh [seconds]   (default 60). Exits non-zero when the fuzzer finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_BUILD_FUZZ=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_frames fuzz_api
CORPUS=build-fuzz/corpus/frames
mkdir -p "$CORPUS"
# A few real frames to start from.
printf '\xe1\x02\x3b\x80\x1e' >"$CORPUS/status"
printf '\xe1\x06\x07\x0c\x01\xf5\x01\x00\x1e' >"$CORPUS/event"
printf '\xe1\x07\x11\x01\x07\x00\x01\x08\x00\x00\x1e' >"$CORPUS/lists"
./build-fuzz/bin/fuzz_frames -max_total_time="$SECONDS_TO_RUN" -max_len=512 -print_final_stats=1 \
  "$CORPUS" 2>&1 | tail -n 15
# The control API's message decoder, from a few real requests; 5 s in the short run.
API_SECONDS=$SECONDS_TO_RUN
if [ "$SECONDS_TO_RUN" -le 20 ]; then API_SECONDS=5; fi
API_CORPUS=build-fuzz/corpus/api
mkdir -p "$API_CORPUS"
printf '{"id":1,"method":"state"}' >"$API_CORPUS/state"
printf '{"id":"a","method":"microphone","params":{"unit":12,"open":true}}' >"$API_CORPUS/mic"
printf '{"method":"authenticate","params":{"token":"x"}}' >"$API_CORPUS/auth"
./build-fuzz/bin/fuzz_api -max_total_time="$API_SECONDS" -max_len=4096 -print_final_stats=1 \
  "$API_CORPUS" 2>&1 | tail -n 15
echo "fuzz: clean run of ${SECONDS_TO_RUN}s"
