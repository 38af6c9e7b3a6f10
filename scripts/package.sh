#!/usr/bin/env bash
# Builds the Debian package build/zel_<version>_<arch>.deb (release build, stripped programs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --package
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"
( cd build && cpack -G DEB >/dev/null )
ls build/zel_*.deb
