#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Key -> first sound sample: the time from Speaker::Say, which Ctrl+P calls straight from the
# key event, to the first samples handed to the sound sink, per voice; then the same through the
# sound server when one answers. Usage: bench/speech/run.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rounds=${2:-50}
cmake --build "$build" --target bench_speech_latency >&2
"$build/bench_speech_latency" "$rounds"
"$build/bench_speech_latency" "$rounds" --sound-server 2>/dev/null ||
    echo "(no sound server: the sound-server figures are left out)"
