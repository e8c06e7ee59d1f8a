#!/usr/bin/env bash
# Runs every libFuzzer target for a number of seconds each (the first
# argument, 60 when absent): installs clang 16 when missing
# (setup-fuzz-deps.sh), builds the "fuzz" preset, writes the seeds
# (fuzz/make-seeds.sh) and runs each target on its corpus in build/fuzz/corpus.
# A target whose binary was not built is skipped with a line saying so. Fails
# when any target finds a crash (its input is kept as build/fuzz/<target>-crash-*)
# or cannot run.
#
#   scripts/run-fuzz.sh          # 60 s per target
#   scripts/run-fuzz.sh 300      # 5 min per target
set -euo pipefail
seconds="${1:-60}"
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [seconds per target]" >&2; exit 2 ;;
esac
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/setup-fuzz-deps.sh
cmake --preset fuzz
cmake --build --preset fuzz -j"${FUZZ_BUILD_JOBS:-4}"
fuzz/make-seeds.sh

# The symbolizer of the sanitizers' reports. Debian's runtime of clang NN
# looks for /usr/bin/llvm-symbolizer-NN when no path is given and, without
# it (it comes with llvm-NN, which the fuzz setup does not install), prints
# "WARNING: invalid path to external symbolizer!" for every report. The
# one of the preset's clang is taken, else any other (they read the DWARF 5
# of clang 16 alike); an explicit ASAN_SYMBOLIZER_PATH of the caller's that
# exists is kept. Without any, the path is set empty: the reports go
# unsymbolized (raw addresses) without the warning.
llvm_version="$(sed -n 's/.*"CMAKE_CXX_COMPILER": "clang++-\([0-9][0-9]*\)".*/\1/p' CMakePresets.json | head -n1)"
find_symbolizer() {
  local c
  for c in ${llvm_version:+"$(command -v "llvm-symbolizer-$llvm_version" || true)"} \
           ${llvm_version:+"/usr/lib/llvm-$llvm_version/bin/llvm-symbolizer"} \
           "$(command -v llvm-symbolizer || true)" \
           $(ls -1 /usr/bin/llvm-symbolizer-* /usr/lib/llvm-*/bin/llvm-symbolizer 2>/dev/null | sort -rV); do
    if [ -n "$c" ] && [ -x "$c" ]; then
      readlink -f "$c"
      return 0
    fi
  done
  return 1
}
if [ -n "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x "$ASAN_SYMBOLIZER_PATH" ]; then
  symbolizer="$ASAN_SYMBOLIZER_PATH"
else
  symbolizer="$(find_symbolizer || true)"
fi
export ASAN_SYMBOLIZER_PATH="$symbolizer" UBSAN_SYMBOLIZER_PATH="$symbolizer"
if [ -n "$symbolizer" ]; then
  export LLVM_SYMBOLIZER_PATH="$symbolizer"
  echo "== symbolizer: $symbolizer"
else
  echo "== symbolizer: none found (install llvm-$llvm_version for symbolized reports)"
fi

bin="$root/build/fuzz/bin"
# target  seed folder (from make-seeds.sh)
targets=(
  "fuzz_result_file result"
  "fuzz_user_settings settings"
  "fuzz_wall_mesh_file mesh"
  "fuzz_jg_data_file jgdata"
  "fuzz_design_parameters parameters"
  "fuzz_model_file model"
  "fuzz_fea_model_file fea-model"
)
failed=()
for entry in "${targets[@]}"; do
  read -r target seeds <<<"$entry"
  if [ ! -x "$bin/$target" ]; then
    echo "== $target: not built"
    failed+=("$target")
    continue
  fi
  corpus="$root/build/fuzz/corpus/$seeds"
  mkdir -p "$corpus"
  inputs=("$corpus")
  [ -d "$root/build/fuzz/seeds/$seeds" ] && inputs+=("$root/build/fuzz/seeds/$seeds")
  echo "== $target: ${seconds} s"
  # Absolute paths throughout: the targets change the working folder.
  if "$bin/$target" -max_total_time="$seconds" -close_fd_mask=1 -print_final_stats=1 \
      -artifact_prefix="$root/build/fuzz/$target-" "${inputs[@]}"; then
    echo "== $target: no crash"
  else
    echo "== $target: FAILED (see build/fuzz/$target-*)"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Crashes found by: ${failed[*]}" >&2
  exit 1
fi
echo "Every target ran ${seconds} s without a crash."
