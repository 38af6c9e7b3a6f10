#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it, runs the installed programs
# (zel offscreen, logged in to the installed emulator) and removes the package again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/package.sh
DEB=$(ls build/zel_*.deb | head -n1)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
fail() { echo "package-check: $*" >&2; exit 1; }

# lintian warns when it runs as root (as CI does); that line is not about the package.
lint=0
lintian --fail-on error "$DEB" >"build/lintian.log" 2>&1 || lint=$?
grep -v 'running with root privileges' build/lintian.log || true
[ "$lint" -eq 0 ] || fail "lintian reports errors"

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -qq "./$DEB" >/dev/null
trap '$SUDO apt-get remove --purge -y -qq zel >/dev/null 2>&1 || true' EXIT

/usr/bin/zel --version | grep -q '^zel ' || fail "zel --version"
/usr/bin/zel-emulator --version | grep -q '^zel-emulator ' || fail "zel-emulator --version"
/usr/bin/zel-verify --version | grep -q '^zel-verify ' || fail "zel-verify --version"
env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/zel --help >/dev/null || fail "zel --help"

# A user of its own: the first start creates the private folders.
HOME_DIR=$(mktemp -d)
WORK=$(mktemp -d)
EMU_LOG="$WORK/emulator.log"
: >"$EMU_LOG"  # exists before the emulator's own redirection, which the poll below reads
/usr/bin/zel-emulator --port 0 --no-stdin >"$EMU_LOG" 2>&1 &
EMU=$!
PORT=""
for _ in $(seq 1 100); do
  PORT=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$EMU_LOG")
  [ -n "$PORT" ] && break
  sleep 0.1
done
[ -n "$PORT" ] || fail "the installed emulator did not start"

SHOT="$WORK/zel.png"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$HOME_DIR" QT_QPA_PLATFORM=offscreen \
  ZEL_LOGIN_ADDRESS=127.0.0.1 ZEL_LOGIN_PORT="$PORT" ZEL_LOGIN_AUTO=1 \
  ZEL_SCREENSHOT="$SHOT" ZEL_SCREENSHOT_DELAY_MS=6000 /usr/bin/zel >"$WORK/zel.log" 2>&1 &
ZEL=$!
for _ in $(seq 1 300); do
  [ -s "$SHOT" ] && break
  kill -0 "$ZEL" 2>/dev/null || break
  sleep 0.1
done
[ -s "$SHOT" ] || { cat "$WORK/zel.log" >&2; fail "the installed zel took no screenshot"; }
kill -TERM "$ZEL"
rc=0
for _ in $(seq 1 100); do kill -0 "$ZEL" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ZEL" 2>/dev/null && fail "zel did not end on SIGTERM within 10 s"
wait "$ZEL" || rc=$?
[ "$rc" -eq 0 ] || fail "zel ended with $rc after SIGTERM"
kill -TERM "$EMU" 2>/dev/null || true
wait "$EMU" 2>/dev/null || true

mode() { stat -c %a "$1"; }
[ "$(mode "$HOME_DIR/.local/share/zel")" = 700 ] || fail "data folder not private"
[ "$(mode "$HOME_DIR/.local/share/zel/Zel.acs")" = 600 ] || fail "database not private"
# The result seals' key pair is made at the first start, the private half the user's alone.
[ "$(mode "$HOME_DIR/.config/zel/zel-seal.key")" = 600 ] || fail "seal key missing or not private"
env -u XDG_CONFIG_HOME HOME="$HOME_DIR" /usr/bin/zel-verify "$HOME_DIR/.local/share/zel/Zel.acs" \
  >"$WORK/verify.log" 2>&1 ||
  { cat "$WORK/verify.log" >&2; fail "zel-verify does not accept the new database"; }
if [ -e "$HOME_DIR/.config/zel/Zel.ini" ]; then
  [ "$(mode "$HOME_DIR/.config/zel/Zel.ini")" = 600 ] || fail "settings not private"
fi
[ ! -e /usr/bin/Zel.acs ] || fail "a database was written beside /usr/bin"
cp "$SHOT" build/package-check-screenshot.png

$SUDO apt-get remove --purge -y -qq zel >/dev/null
trap - EXIT
left=$(ls -d /usr/bin/zel /usr/bin/zel-emulator /usr/bin/zel-samplehall /usr/bin/zel-verify /usr/share/zel \
  /usr/share/applications/zel.desktop /usr/share/doc/zel /usr/share/man/man1/zel.1.gz 2>/dev/null || true)
[ -z "$left" ] || fail "left after removal: $left"
rm -rf "$HOME_DIR" "$WORK"
echo "package-check: $DEB installs, runs and removes cleanly"
