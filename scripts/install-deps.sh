#!/usr/bin/env bash
# Installs everything ZEL needs to build, run and test on Debian 12. Safe to run again.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-image-formats-plugins libgl-dev libpng-dev
  libsqlcipher-dev sqlcipher libsodium-dev
  libhidapi-dev libudev-dev
  libxlsxwriter-dev libcsv-dev libquazip1-qt6-dev libzip-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  fonts-noto-core fonts-noto-cjk fonts-wqy-microhei fonts-dejavu-core
  xvfb xauth libx11-dev libxtst-dev openbox
  python3-pil imagemagick poppler-utils
  libreoffice-calc-nogui libreoffice-writer-nogui
  lintian dpkg-dev
  qt6-websockets-dev qt6-httpserver-dev chromium
)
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
