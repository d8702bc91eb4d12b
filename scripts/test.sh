#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test. Tests that need a display
# start their own Xvfb (xvfb-run -a). Usage: scripts/test.sh [build-dir] [cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=${1:-build}
shift || true
scripts/build.sh "$dir" "$@"
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
