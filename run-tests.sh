#!/usr/bin/env bash
# Builds everything and runs every test, first in the debug build, then under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
for preset in default asan; do
  echo "=== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "=== $preset tests"
  # The presets run 8 tests at a time; CTEST_PARALLEL_LEVEL limits them.
  ctest --preset "$preset" ${CTEST_PARALLEL_LEVEL:+-j "$CTEST_PARALLEL_LEVEL"}
done
