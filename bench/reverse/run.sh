#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Bulgarian→English figures: lookups on the generated 1,000,000-entry dictionary's reverse index
# (built here with orvik-mkdict --reverse), and the share of the words of Debian's Bulgarian
# fortunes (fortunes-bg, scripts/install-bench-deps.sh) that the shipped dictionary answers.
# Usage: bench/reverse/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-build}" && pwd)
cmake --build "$build" --target bench_reverse orvik-mkdict orvik_dictionary_data \
    bench_generated_dictionary >&2
generated="$build/bench-data/gen1m/en_bg.index"
# Made anew each run: a regenerated dictionary makes an older one refused.
"$build/orvik-mkdict" --reverse "$generated" >&2
"$build/bench_reverse" --dictionary="$generated" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.5
fortunes=/usr/share/games/fortunes/bg
if [ -d "$fortunes" ]; then
    text=$(mktemp)
    trap 'rm -f "$text"' EXIT
    # The UTF-8 copies of the fortune files.
    cat "$fortunes"/*.u8 | grep -v "^%$" >"$text"
    "$build/bench_reverse" --coverage "$build/dictionaries/en_bg.index" "$text"
else
    echo "fortunes-bg is not installed: no coverage figure" >&2
fi
