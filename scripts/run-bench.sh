#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench) and runs every one of them with short counts:
# each prints its figures with their baselines and ratios, one line each; the lines with a ratio
# are gathered at the end. The whole run takes a few minutes.
#   bash scripts/run-bench.sh            (JOBS=n to limit the build's parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j "$JOBS"

# Short counts: rounds, iterations or commands, as each benchmark takes them.
declare -A ARGS=(
  [bench_shell]=2 [bench_meeting]=7 [bench_data]=5 [bench_hall]=10 [bench_signvote]=2
  [bench_display]=10 [bench-comm]=500 [bench-reply-match]=100 [bench_input_delay]=3
)
# bench_input_delay sets its own platform (xcb) and starts its own Xvfb when DISPLAY is not set.
export QT_QPA_PLATFORM=offscreen
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
status=0
start=$SECONDS
for bench in build-bench/bin/bench[_-]*; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  echo "== $name ${ARGS[$name]:-}"
  # shellcheck disable=SC2086 # the count is one word or none
  if ! out=$(timeout 180 "$bench" ${ARGS[$name]:-} 2>&1); then
    echo "$out"
    echo "run-bench: $name failed" >&2
    status=1
    continue
  fi
  echo "$out"
  grep -iE "ratio|[0-9]x( |$)" <<<"$out" | sed "s/^/$name: /" >>"$summary" || true
done
echo
echo "== figure | baseline | ratio ($((SECONDS - start)) s)"
cat "$summary"
exit $status
