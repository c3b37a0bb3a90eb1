#!/usr/bin/env bash
# Sets everything up (missing Debian packages, the build) and runs all tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" build
cd "$here/build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
