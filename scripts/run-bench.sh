#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench) and runs every one of them with short counts,
# RUNS times (default 1), then prints one table: figure, ZEL's value, its floor (the same work
# outside ZEL's code, measured in the same run), the ratio and the goal; with several runs each
# column is the median of the runs. Lines with a ratio in another layout follow the table as
# they were printed. One run takes a few minutes.
#   bash scripts/run-bench.sh            (RUNS=3 for medians, JOBS=n to limit the build)
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
RUNS=${RUNS:-1}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j "$JOBS"

# Short counts: rounds, iterations or commands, as each benchmark takes them.
declare -A ARGS=(
  [bench_shell]=2 [bench_meeting]=7 [bench_data]=5 [bench_hall]=10 [bench_signvote]=2
  [bench_display]=10 [bench-comm]=500 [bench-reply-match]=100 [bench_input_delay]=3
)
# bench_input_delay and bench_shell's memory figures start their own Xvfb (xcb platform).
export QT_QPA_PLATFORM=offscreen
rows=$(mktemp)
others=$(mktemp)
trap 'rm -f "$rows" "$others"' EXIT
status=0
start=$SECONDS
for run in $(seq 1 "$RUNS"); do
  for bench in build-bench/bin/bench[_-]*; do
    [ -x "$bench" ] || continue
    name=$(basename "$bench")
    echo "== run $run: $name ${ARGS[$name]:-}"
    # shellcheck disable=SC2086 # the count is one word or none
    if ! out=$(timeout 300 "$bench" ${ARGS[$name]:-} 2>&1); then
      echo "$out"
      echo "run-bench: $name failed" >&2
      status=1
      continue
    fi
    echo "$out"
    # The common layout: figure | value unit | floor value unit | ratio r | goal g
    awk -F' [|] ' -v run="$run" 'NF == 5 && $4 ~ /^ratio / { print run "\t" $0 }' <<<"$out" >>"$rows"
    if [ "$run" = 1 ]; then
      awk -F' [|] ' '!(NF == 5 && $4 ~ /^ratio /)' <<<"$out" |
        grep -iE "ratio|[0-9]x( |$)" | sed "s/^/$name: /" >>"$others" || true
    fi
  done
done

echo
echo "== $RUNS run(s), $((SECONDS - start)) s; medians of the runs"
awk -F'\t' '
  function trim(s) { gsub(/^ +| +$/, "", s); return s }
  function lastnum(s,   n, i, a) { n = split(s, a, " "); for (i = n; i > 0; i--) if (a[i] ~ /^[0-9.]+$/) return a[i]; return "" }
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  {
    split($2, f, / [|] /)
    key = trim(f[1])
    if (!(key in seen)) { seen[key] = 1; order[++count] = key }
    v = f[2]; fl = f[3]; r = f[4]; g = f[5]
    unit[key] = trim(v); sub(/^[0-9.]+ */, "", unit[key])
    floorname[key] = trim(fl); sub(/ *[0-9.]+ *[A-Za-z]*$/, "", floorname[key])
    vals[key] = vals[key] " " lastnum(v)
    floors[key] = floors[key] " " lastnum(fl)
    ratios[key] = ratios[key] " " lastnum(r)
    goal[key] = trim(g); sub(/^goal /, "", goal[key])
  }
  END {
    printf "%-72s | %12s | %-50s | %6s | %s\n", "figure", "ZEL", "floor", "ratio", "goal"
    for (i = 1; i <= count; i++) {
      k = order[i]
      printf "%-72s | %8.3f %-3s | %-38s %7.3f %-3s | %6.2f | %s\n", k, median(vals[k]), unit[k], \
        floorname[k], median(floors[k]), unit[k], median(ratios[k]), goal[k]
    }
  }' "$rows"
if [ -s "$others" ]; then
  echo
  echo "== other figures (run 1, as printed)"
  cat "$others"
fi
exit $status
