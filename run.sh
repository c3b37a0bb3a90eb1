#!/usr/bin/env bash
# Sets everything up (missing Debian packages, the build) and runs the magazine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" build
exec "$here/build/bin/dravlek" "$@"
