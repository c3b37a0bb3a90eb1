#!/usr/bin/env bash
# Sets everything up (missing Debian packages, the build) and runs all tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# What only the tests use: reference renderers and sound tools, a display for the window, terminals
# (the SSH test starts its own server on a loopback port), and the Debian package's tools.
"$here/scripts/install_missing.sh" ansilove sox xvfb xauth tmux openssh-client openssh-server \
  dpkg-dev file lintian
"$here/scripts/setup.sh" build
cd "$here/build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
