#!/usr/bin/env bash
# Builds and runs every test: once as a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checking on), the Debian package between the two; then
# a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release
ctest --test-dir build/release --output-on-failure
# The CMake sample generated with its Sample answers, then configured, built and its own
# test run by its Test line: a generated component compiles and works, on every run.
sample_home=$(mktemp -d)
HOME=$sample_home XDG_DATA_HOME=$sample_home/data XDG_CONFIG_HOME=$sample_home/config \
  build/release/stage/quorvel-gen template test "Qt 6 widget with a CMake build and a test"
rm -rf "$sample_home"
# The installed program on a private X display, driven from outside as a person would.
bash tests/desktop/desktop_check.sh build/release
# The Debian package: built, checked with Debian's tools, installed with apt, used and
# purged again.
bash tests/package/package_check.sh

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCH=OFF
cmake --build build/sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp" \
  ctest --test-dir build/sanitize --output-on-failure

# Half a minute per libFuzzer target; scripts/fuzz.sh TARGET SECONDS for longer runs.
scripts/fuzz.sh all 30
