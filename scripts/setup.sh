#!/usr/bin/env bash
# Installs the Debian packages dravlek needs that are missing, then builds it
# (all of it, or only the targets named).
# usage: scripts/setup.sh BUILD_DIR [TARGET...]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/packages.sh"

install_missing g++ cmake make pkg-config libsdl2-dev libadplug-dev libbinio-dev googletest libgtest-dev \
  libpng-dev ansilove xvfb xauth

cmake -S "$here" -B "$here/$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
(($# > 1)) && targets=(--target "${@:2}")
cmake --build "$here/$build" -j"$(nproc)" "${targets[@]}"
