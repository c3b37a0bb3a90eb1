#!/usr/bin/env bash
# Installs the Debian packages dravlek's build needs that are missing, then builds it.
# usage: scripts/setup.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)

"$here/scripts/install_missing.sh" g++ cmake make pkg-config libsdl2-dev libadplug-dev libbinio-dev \
  libpng-dev libncurses-dev googletest libgtest-dev

cmake -S "$here" -B "$here/$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/$build" -j"$(nproc)"
