#!/usr/bin/env bash
# Installs, builds (with AddressSanitizer and UBSan) and runs every test, then a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON -DZEL_BUILD_BENCH=OFF
cmake --build build-test -j "$JOBS"
( cd build-test && ctest --output-on-failure -j "$JOBS" --timeout 300 )
if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh 8  # every target briefly (about a minute in all); long runs: fuzz.sh 600
fi
echo "run-tests: all tests passed"
