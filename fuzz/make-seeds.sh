#!/usr/bin/env bash
# Writes the seed files of both fuzz targets into build/fuzz/seeds/: each
# example converted, calculated and saved through the system as a result file
# (result/<example>.qt) and, with a few wall and column settings, as a
# user-settings file (settings/<example>.dat); a mesher result file and a
# strengthening data file of two types and three placements, and the same
# with a slab-wall grade at the largest int (jgdata/); two
# design-parameter files (parameters/); the examples' building model files
# (model/); a finite-element model file of a pier and a column (fea-model/).
# Needs `cmake --build --preset fuzz`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/fuzz/bin"
seeds="$root/build/fuzz/seeds"
MASONRY_FUZZ_SEEDS="$seeds/result" "$bin/fuzz_result_file"
MASONRY_FUZZ_SEEDS="$seeds/settings" "$bin/fuzz_user_settings"
MASONRY_FUZZ_SEEDS="$seeds/mesh" "$bin/fuzz_wall_mesh_file"
MASONRY_FUZZ_SEEDS="$seeds/jgdata" "$bin/fuzz_jg_data_file"
MASONRY_FUZZ_SEEDS="$seeds/parameters" "$bin/fuzz_design_parameters"
MASONRY_FUZZ_SEEDS="$seeds/model" "$bin/fuzz_model_file"
MASONRY_FUZZ_SEEDS="$seeds/fea-model" "$bin/fuzz_fea_model_file"
ls -l "$seeds/result" "$seeds/settings" "$seeds/mesh" "$seeds/jgdata" "$seeds/parameters" "$seeds/model" "$seeds/fea-model"
