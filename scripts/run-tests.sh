#!/usr/bin/env bash
# Installs, builds (with AddressSanitizer and UBSan) and runs every test, then a short fuzz run
# and the package check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
# The layout first: a tree that scripts/format.sh would change fails at once.
bash scripts/format.sh --check
JOBS=$(nproc)
# The suites' temporary files stay in the build tree and go with the run.
export TMPDIR="$PWD/build-test/tmp"
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON -DZEL_WERROR=ON -DZEL_BUILD_BENCH=OFF
cmake --build build-test -j "$JOBS"
( cd build-test && ctest --output-on-failure -j "$JOBS" --timeout 300 )
# The threads of the link, the emulator and the end-to-end path under ThreadSanitizer.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_TSAN=ON -DZEL_BUILD_BENCH=OFF
cmake --build build-tsan -j "$JOBS" --target comm_tests emulator_tests e2e_tests zel-client zel-emulator
( cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --output-on-failure -j "$JOBS" --timeout 300 )
if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh 8  # every target briefly (about a minute in all); long runs: fuzz.sh 600
fi
# The Debian package: built, checked with lintian, installed, run and removed again.
bash scripts/package-check.sh
rm -rf "$TMPDIR"
echo "run-tests: all tests passed"
