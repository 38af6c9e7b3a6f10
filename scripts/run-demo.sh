#!/usr/bin/env bash
# Installs, builds and runs ZEL against the built-in central-unit emulator on loopback.
#
#   bash scripts/run-demo.sh            # the emulator with a live hall on 127.0.0.1:6000, then ZEL
#   ZEL_EMULATOR_PORT=6100 bash scripts/run-demo.sh
#
# The first run creates the database build/bin/Zel.acs (with the sample hall when the sample tool
# is built) whose login window is filled in for TCP/IP 127.0.0.1 and the emulator's port: press
# "Log in". Without a display server (neither DISPLAY nor WAYLAND_DISPLAY set) ZEL runs on a
# virtual X display (xvfb-run); ZEL_SCREENSHOT=<file.png> makes it save the screen after 5 s.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"

PORT=${ZEL_EMULATOR_PORT:-6000}
BIN=./build/bin
DB=${ZEL_DATABASE:-$BIN/Zel.acs}

# A sample hall on the first run; otherwise ZEL takes these as its first-run login settings.
if [ ! -e "$DB" ] && [ -x "$BIN/zel-samplehall" ]; then
  "$BIN/zel-samplehall" --db "$DB" --port "$PORT"
fi
export ZEL_LOGIN_ADDRESS=127.0.0.1
export ZEL_LOGIN_PORT="$PORT"
export ZEL_DATABASE="$DB"

"$BIN/zel-emulator" --address 127.0.0.1 --port "$PORT" --live-hall --no-stdin --quiet &
EMU=$!
trap 'kill "$EMU" 2>/dev/null || true' EXIT
# The emulator answers as soon as its socket is bound; give it a moment on slow machines.
for _ in 1 2 3 4 5 6 7 8 9 10; do
  kill -0 "$EMU" 2>/dev/null || { echo "run-demo: the emulator did not start (port $PORT in use?)" >&2; exit 1; }
  sleep 0.1
done

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$BIN/zel" "$@"
else
  echo "run-demo: no display server, running ZEL on a virtual X display (xvfb-run)"
  xvfb-run -a -s "-screen 0 1600x900x24" "$BIN/zel" "$@"
fi
