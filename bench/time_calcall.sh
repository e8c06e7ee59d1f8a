#!/usr/bin/env bash
# Times the whole host program's "CalcAll" (fastest of five runs, with the
# peak resident set of that run) on the synthetic building of 1,984 and
# 7,936 wall segments a storey and on the six-storey example, with the
# Release build (cmake --preset release && cmake --build --preset release).
# Usage: bench/time_calcall.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/release}/bin"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Fastest of five: "seconds peak_kB cpu_seconds" of the fastest run (by
# wall clock; cpu is user + system time, the figure to compare on a busy
# machine).
fastest() {
  local dir="$1" best="" best_kb="" best_cpu=""
  for _ in 1 2 3 4 5; do
    rm -f "$dir"/*.out "$dir"/*.tmp
    /usr/bin/time -v "$bin/ruvhost" "$dir" CalcAll >"$work/log" 2>"$work/time" || {
      echo "ruvhost failed on $dir" >&2; cat "$work/log" "$work/time" >&2; exit 1; }
    local wall kb
    wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0;
                for (i = 1; i <= n; ++i) s = s * 60 + p[i]; print s}' "$work/time")"
    kb="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")"
    cpu="$(awk -F': ' '/User time|System time/ {s += $2} END {print s}' "$work/time")"
    if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN {exit !(a < b)}'; then
      best="$wall"; best_kb="$kb"; best_cpu="$cpu"
    fi
  done
  echo "$best $best_kb $best_cpu"
}

for segments in 1984 7936; do
  "$bin/make_building" "$segments" "$work/b$segments"
  read -r s kb cpu <<<"$(fastest "$work/b$segments")"
  printf 'generated building, %5d walls a storey: %6.2f s  (cpu %6.2f s)  %6.1f MB peak  %6.1f MB in the folder\n' \
    "$segments" "$s" "$cpu" "$(echo "$kb / 1024" | bc -l)" "$(echo "$(du -sb "$work/b$segments" | cut -f1) / 1048576" | bc -l)"
done
cp -r examples/brick-residence "$work/example"
read -r s kb cpu <<<"$(fastest "$work/example")"
printf 'six-storey example (brick-residence):      %6.3f s  (cpu %6.3f s)  %6.1f MB peak\n' "$s" "$cpu" "$(echo "$kb / 1024" | bc -l)"
