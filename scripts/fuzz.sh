#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it for a while:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   scripts/fuzz.sh all SECONDS        (every target, one after the other)
# Targets: definition_file_fuzzer marker_expansion_fuzzer resource_script_fuzzer
#          resource_note_fuzzer component_record_fuzzer update_model_fuzzer.
# New inputs collect in build/fuzz/corpus/TARGET (the committed seeds in
# tests/fuzz/corpus/TARGET are only read); a crashing input lands in
# build/fuzz/artifacts/TARGET/ and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(definition_file_fuzzer marker_expansion_fuzzer resource_script_fuzzer resource_note_fuzzer
  component_record_fuzzer update_model_fuzzer)
if (($# < 2)); then
  echo "usage: $0 TARGET|all SECONDS [libFuzzer options...]" >&2
  echo "targets: ${targets[*]}" >&2
  exit 2
fi
target=$1 seconds=$2
shift 2
if [[ $target == all ]]; then
  for each in "${targets[@]}"; do "$0" "$each" "$seconds" "$@"; done
  exit 0
fi
if [[ " ${targets[*]} " != *" $target "* ]]; then
  echo "unknown target $target; one of: ${targets[*]}" >&2
  exit 2
fi

build=build/fuzz
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DQUORVEL_FUZZ=ON -DQUORVEL_GUI=OFF -DQUORVEL_BENCH=OFF
fi
cmake --build $build --target "$target"

corpus=$build/corpus/$target
artifacts=$build/artifacts/$target
mkdir -p "$corpus" "$artifacts"
options=(-max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1)
[[ -f tests/fuzz/$target.dict ]] && options+=(-dict="tests/fuzz/$target.dict")
# Two targets write every input to a file: keep those files in memory when possible.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
echo "Fuzzing $target for $seconds s"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  nice "$build/fuzz/$target" "${options[@]}" "$@" "$corpus" "tests/fuzz/corpus/$target"
