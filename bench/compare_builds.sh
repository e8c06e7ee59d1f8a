#!/usr/bin/env bash
# Compares two Release builds of the whole host program, one after the other
# on this machine: `ruvhost PROJECT CalcAll` on the six-storey example and on
# the generated buildings of 1,984 and 7,936 wall segments a storey (30
# storeys), fastest of three whole processes each, the two builds taking
# turns; then, with the newer build alone, the misaligned 7,936-segment
# building against the aligned one and `SetCalcByFea CalcAll` on the example
# against its plain CalcAll.
# The example runs twice: with its model file saved just before each run (as
# when the engineer has just edited it: the host cannot tell it from the
# text it read by the file's time, and compares the text), and with a model
# file unchanged for an hour, as the generated buildings' are.
#
# Usage: bench/compare_builds.sh OLD [NEW]
#   OLD, NEW: a build folder holding bin/ruvhost (e.g. build/release), or a
#   git revision, which is checked out into a temporary worktree and built
#   with the release preset. NEW defaults to build/release of this checkout.
# Prints a table and the ratios; exits 0 whatever the figures are.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
work="$(mktemp -d)"
worktrees=()
cleanup() {
  for w in "${worktrees[@]}"; do git -C "$root" worktree remove --force "$w" >/dev/null 2>&1 || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A build folder for a folder or a revision.
build_of() {
  local what="$1"
  if [ -x "$what/bin/ruvhost" ]; then
    echo "$what"
    return
  fi
  local rev
  rev="$(git -C "$root" rev-parse --verify "$what^{commit}")" || { echo "neither a build nor a revision: $what" >&2; exit 2; }
  local tree="$work/tree-${rev:0:12}"
  git -C "$root" worktree add --detach "$tree" "$rev" >/dev/null 2>&1
  worktrees+=("$tree")
  (cd "$tree" && cmake --preset release >/dev/null && cmake --build --preset release --target ruvhost tolvek make_building >/dev/null) \
    || { echo "the release build of $rev failed" >&2; exit 2; }
  echo "$tree/build/release"
}

old="$(build_of "$1")"
new="$(build_of "${2:-build/release}")"
[ -x "$new/bin/ruvhost" ] || { echo "no ruvhost in $new (cmake --preset release && cmake --build --preset release)" >&2; exit 2; }

# Seconds of one whole process (bash's microsecond clock). A project whose
# name ends in "-saved" has its model file saved (touched) just before.
run_once() {
  local bin="$1" dir="$2"; shift 2
  local t0 t1
  case "$dir" in *-saved) touch "$dir/building.json" ;; esac
  t0="$EPOCHREALTIME"
  "$bin/ruvhost" "$dir" "$@" >"$work/log" 2>&1 || { echo "ruvhost failed on $dir" >&2; cat "$work/log" >&2; exit 1; }
  t1="$EPOCHREALTIME"
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.4f\n", b - a}'
}
min() { awk -v a="$1" -v b="$2" 'BEGIN {print (b == "" || a < b) ? a : b}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

"$new/bin/make_building" 1984 "$work/g1984" >/dev/null
"$new/bin/make_building" 7936 "$work/g7936" >/dev/null
"$new/bin/make_building" 7936 "$work/m7936" misaligned >/dev/null
for b in g1984 g7936 m7936; do touch -d "1 hour ago" "$work/$b/building.json"; done
cp -r examples/brick-residence "$work/example-saved"
cp -r examples/brick-residence "$work/example"
touch -d "1 hour ago" "$work/example/building.json"
for b in g1984 g7936 example example-saved; do cp -rp "$work/$b" "$work/old-$b"; done
cp -r examples/brick-residence "$work/example-fea"
touch -d "1 hour ago" "$work/example-fea/building.json"

declare -A best
printf '%-36s %10s %10s %8s\n' "building (fastest of three)" "old s" "new s" "old/new"
for b in example-saved example g1984 g7936; do
  o="" n=""
  for _ in 1 2 3; do
    o="$(min "$(run_once "$old/bin" "$work/old-$b" CalcAll)" "$o")"
    n="$(min "$(run_once "$new/bin" "$work/$b" CalcAll)" "$n")"
  done
  best[$b]="$n"
  printf '%-36s %10.3f %10.3f %8s\n' "$b" "$o" "$n" "$(ratio "$o" "$n")"
done
m=""
for _ in 1 2 3; do m="$(min "$(run_once "$new/bin" "$work/m7936" CalcAll)" "$m")"; done
f=""
for _ in 1 2 3; do f="$(min "$(run_once "$new/bin" "$work/example-fea" SetCalcByFea CalcAll)" "$f")"; done
printf '\nnew build:\n'
printf '  7,936 over 1,984 segments:            %s\n' "$(ratio "${best[g7936]}" "${best[g1984]}")"
printf '  misaligned 7,936: %.3f s, over aligned: %s\n' "$m" "$(ratio "$m" "${best[g7936]}")"
printf '  example by finite elements: %.3f s, over plain CalcAll: %s\n' "$f" "$(ratio "$f" "${best[example]}")"
