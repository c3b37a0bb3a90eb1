#!/usr/bin/env bash
# Installs the Debian packages dravlek needs that are missing, then builds it.
# usage: scripts/setup.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)

"$here/scripts/install.sh" g++ cmake make pkg-config libsdl2-dev libadplug-dev libbinio-dev googletest \
  libgtest-dev libpng-dev ansilove xvfb xauth

cmake -S "$here" -B "$here/$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/$build" -j"$(nproc)"
