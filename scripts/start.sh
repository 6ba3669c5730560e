#!/usr/bin/env bash
# Builds the program, installs it into a folder of the build tree and starts it from there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release
cmake --install build/release --prefix build/install
if [[ -x build/install/quorvel ]]; then
  exec build/install/quorvel
else
  echo "Built and installed into build/install; the windowed program is not part of this build yet."
fi
