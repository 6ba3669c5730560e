#!/usr/bin/env bash
# Renders the main window off screen into docs/main-window.png, as a first start sees it
# with the sample templates.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release --target main_window_screenshot
QT_QPA_PLATFORM=offscreen build/release/main_window_screenshot build/release/stage docs/main-window.png
echo "Wrote docs/main-window.png"
