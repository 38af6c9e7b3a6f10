#!/usr/bin/env bash
# Installs what ZEL needs on Debian 12. Safe to run again.
#
#   bash scripts/install-deps.sh           # to build and run the program (and its emulator)
#   bash scripts/install-deps.sh --package # and what building the Debian package needs
#   bash scripts/install-deps.sh --tests   # and the tools of the test command: test and
#                                          # benchmark libraries, clang (fuzzing, sanitizer
#                                          # runtimes, clang-format), the office programs,
#                                          # poppler, Chromium, a window manager, lintian
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-image-formats-plugins qt6-websockets-dev libgl-dev libpng-dev
  libsqlcipher-dev libsodium-dev
  libhidapi-dev libudev-dev
  libxlsxwriter-dev libcsv-dev libquazip1-qt6-dev libzip-dev
  fonts-noto-core fonts-noto-cjk fonts-wqy-microhei fonts-dejavu-core
  xvfb xauth
)
TEST_PACKAGES=(
  sqlcipher
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  libx11-dev libxtst-dev openbox
  python3-pil imagemagick poppler-utils
  libreoffice-calc-nogui libreoffice-writer-nogui
  lintian dpkg-dev
  chromium
)
case "${1:-}" in
  "") ;;
  --package) PACKAGES+=(dpkg-dev) ;;
  --tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  *) echo "usage: install-deps.sh [--package | --tests]" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
