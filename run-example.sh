#!/usr/bin/env bash
# Builds the system and runs the whole masonry calculation ("CalcAll") on a
# bundled example building with the host program (by default the six-storey
# brick residence), then lists the files the run wrote into the project folder.
# The example is copied to build/run/ first, so its results never land in the
# sources. Usage: ./run-example.sh [examples/NAME]
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
example="${1:-examples/brick-residence}"
project="build/run/$(basename "$example")"
rm -rf "$project"
mkdir -p build/run
cp -r "$example" "$project"
echo "Project folder: $project"
# Everything newer than this mark was written by the run.
mark="$(mktemp)"
trap 'rm -f "$mark"' EXIT
status=0
build/release/bin/ruvhost "$project" CalcAll || status=$?
echo
echo "Files written by the run in $project:"
written="$(find "$project" -type f -newer "$mark" | sort)"
if [ -n "$written" ]; then
  # Size and name of each file.
  while IFS= read -r file; do
    printf '  %10s  %s\n' "$(stat -c %s "$file")" "${file#"$project"/}"
  done <<< "$written"
else
  echo "  (none)"
fi
if [ -f "$project/QTTotal.out" ]; then
  echo
  echo "Building report (GBK text): $project/QTTotal.out"
fi
exit "$status"
