#!/usr/bin/env bash
# Builds the programs (not the tests, which scripts/test.sh builds), installs them into a
# folder of the build tree and starts the windowed one from there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/program -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF
cmake --build build/program
cmake --install build/program --prefix build/install
exec build/install/quorvel "$@"
