#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the window benchmarks under a private Xvfb: bench/ui/run.sh [build dir] [benchmark args].
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
cmake --build "$build" --target bench_ui orvik_dictionary_data >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$build/bench_ui" "$@"
