#!/usr/bin/env bash
# Sets everything up (missing Debian packages, the build, the web site) and
# runs all tests, the browser tests among them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scripts/packages.sh"
install_missing chromium chromium-driver python3-selenium
# The site first: the build registers the browser tests once it is there.
"$here/web.sh" build
"$here/scripts/setup.sh" build
cd "$here/build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
