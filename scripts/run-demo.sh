#!/usr/bin/env bash
# Installs, builds and runs ZEL against the built-in central-unit emulator on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"

PORT=${ZEL_EMULATOR_PORT:-6000}
./build/bin/zel-emulator --address 127.0.0.1 --port "$PORT" --live-hall &
EMU=$!
trap 'kill $EMU 2>/dev/null || true' EXIT
sleep 0.5
if [ -x ./build/bin/zel ]; then
  ./build/bin/zel "$@"
else
  ./build/bin/zel-client --address 127.0.0.1 --port "$PORT"
fi
