#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for the given seconds.
# Usage: scripts/fuzz.sh [seconds per target] [target...]   (default 600 s each, every target).
# The test run uses a few seconds per target. Exits non-zero when a fuzzer finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-600}
shift || true
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  TARGETS=(fuzz_frames fuzz_engine fuzz_records fuzz_restore fuzz_settings fuzz_emulator fuzz_skin fuzz_rtf fuzz_api
    fuzz_csv fuzz_workbook fuzz_mtdat fuzz_mtseat fuzz_http)
fi
# Every library carries coverage instrumentation, so the fuzzer sees into the layers it feeds.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DZEL_BUILD_FUZZ=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "${ZEL_FUZZ_JOBS:-6}" --target "${TARGETS[@]}"

seed() {  # seed <target> <name> <printf bytes>
  mkdir -p "build-fuzz/corpus/$1"
  printf "$3" >"build-fuzz/corpus/$1/$2"
}
seed fuzz_frames status '\xe1\x02\x3b\x80\x1e'
seed fuzz_frames event '\xe1\x06\x07\x0c\x01\xf5\x01\x00\x1e'
seed fuzz_frames lists '\xe1\x07\x11\x01\x07\x00\x01\x08\x00\x00\x1e'
seed fuzz_engine block '\x03\x07\xe1\x04\x3f\x01\x02\x00\x1e\x05\xe1\x02\x12\x00\x1e'
seed fuzz_engine event '\x01\x0b\xe1\x01\x17\x1e\xe1\x03\x3f\x07\x00\x1e\x00'
seed fuzz_records info '\x1d\x04\x01\x14\x01\x00\x04\x03\x02\x01\x00\x02\x01\x00\xd0\x13\xd0\x13'
seed fuzz_settings ini '[General]\nDatabasePassword=abc\n[Language]\nCurrent=zh\n'
seed fuzz_emulator login '\x00\x0b\xe1\x08\x3c\x02abc\x00\x00\x00\x1e\x04\xe1\x01\x04\x1e'
seed fuzz_emulator read '\x00\x07\xe1\x04\x3f\x00\x00\x28\x1e\x04\xe1\x01\x07\x1e'
seed fuzz_skin window '<?xml version="1.0"?><Window size="100,100"><Default name="a" value="b" zh="c"/><VerticalLayout><Button name="x" text="y"/></VerticalLayout></Window>'
seed fuzz_skin bmp 'BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\x00\x00\x00'
seed fuzz_restore empty ''
# The RTF reader starts from our own output, a LibreOffice file and escapes in GBK.
mkdir -p build-fuzz/corpus/fuzz_rtf
cp tests/rtf/fixtures/*.rtf build-fuzz/corpus/fuzz_rtf/ 2>/dev/null || true
seed fuzz_api state '{"id":1,"method":"state"}'
seed fuzz_api mic '{"id":"a","method":"microphone","params":{"unit":12,"open":true}}'
seed fuzz_api auth '{"method":"authenticate","params":{"token":"x"}}'
# Real member sheets: the import's own fixtures (CSV in its dialects, a workbook).
mkdir -p build-fuzz/corpus/fuzz_csv build-fuzz/corpus/fuzz_workbook
cp tests/premeet/fixtures/*.csv build-fuzz/corpus/fuzz_csv/ 2>/dev/null || true
cp tests/premeet/fixtures/*.xlsx build-fuzz/corpus/fuzz_workbook/ 2>/dev/null || true
seed fuzz_http page 'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'
seed fuzz_http upgrade 'GET /api HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n'
seed fuzz_http post 'POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello'

for target in "${TARGETS[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  echo "fuzz: $target for ${SECONDS_EACH}s"
  # Targets that make their own seeds from real inputs write them into the corpus first.
  # Files (databases, workbooks) are larger than datagrams and texts: the limit lets the real
  # files of the seed corpus in whole.
  case "$target" in
    fuzz_restore | fuzz_mtseat) max_len=8388608 ;;
    fuzz_workbook) max_len=262144 ;;
    fuzz_mtdat) max_len=8192 ;;
    *) max_len=4096 ;;
  esac
  if ! ZEL_FUZZ_SEEDS="build-fuzz/corpus/$target" QT_QPA_PLATFORM=offscreen ./build-fuzz/bin/"$target" -max_total_time="$SECONDS_EACH" \
      -max_len="$max_len" -timeout=20 -print_final_stats=1 "build-fuzz/corpus/$target" 2>&1 | tail -n 6; then
    echo "fuzz: $target found a fault" >&2
    exit 1
  fi
done
echo "fuzz: clean runs of ${SECONDS_EACH}s each (${TARGETS[*]})"
