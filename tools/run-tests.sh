#!/usr/bin/env bash
# Installs what is missing, builds everything in build-tests, and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
"$top/tools/build.sh" "$top/build-tests" -DGAVELBOOK_TESTS=ON
cd "$top/build-tests"
ctest --output-on-failure -j2
