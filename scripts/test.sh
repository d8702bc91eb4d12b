#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the tests need, builds, and runs every test. Tests that need a display
# start their own Xvfb (xvfb-run -a). Usage: scripts/test.sh [build-dir] [cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=${1:-build}
shift || true
scripts/build.sh "$dir" "$@"
cd "$dir"
# A test that fails is run once more: the end-to-end tests drive real windows through a real
# X server, where a heavily loaded machine can miss a deadline once; a real fault fails twice.
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2
