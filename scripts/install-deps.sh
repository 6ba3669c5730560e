#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need; only what is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libxxhash-dev
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libqt6sql6-sqlite libcli11-dev libgit2-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth openbox xdotool x11-utils xclip locales python3-xlib imagemagick
  at-spi2-core python3-pyatspi dbus-x11
  dpkg-dev file lintian desktop-file-utils appstream man-db groff-base bash-completion strace procps
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
