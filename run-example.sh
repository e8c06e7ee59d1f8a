#!/usr/bin/env bash
# Builds the system and runs the masonry calculation on a bundled example building.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/bin/ruvhost ]; then
  exec build/release/bin/ruvhost "${1:-examples/brick-residence}" CalcAll
else
  echo "The system is built (build/release/lib). The host program that runs a building does not exist yet."
fi
