#!/usr/bin/env bash
# Builds the system and runs the masonry calculation on a bundled example building.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
project="${1:-examples/brick-residence}"
if [ -f build/release/lib/libtolvek.so ]; then
  exec build/release/bin/ruvhost "$project" CalcAll
else
  # Without the plug-in module the host program checks the building model only.
  exec build/release/bin/ruvhost "$project"
fi
