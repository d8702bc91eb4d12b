#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every dictionary benchmark and prints one Markdown table (bench/README.md):
#   - bench_dictionary: the engine's lookups on FreeDict and on a generated 1,000,000-entry
#     dictionary, beside the same binary search over memory-mapped files;
#   - peak memory after 1 and after 100,000 lookups, each in a process of its own;
#   - orvik-lookup against sdcv -n, whole processes, side by side and alternating
#     (bench/compare/run.sh);
#   - coverage of running English text and suggestions for typos beside sdcv (bench/words).
# Usage: bench/run.sh [BUILD_DIR]   (default: build). Needs scripts/install-bench-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target bench_dictionary orvik-lookup orvik_dictionary_data \
    bench_generated_dictionary >&2
build=$(cd "$build" && pwd)
out="$build/bench-results"
rm -rf "$out"
mkdir -p "$out"

freedict="$build/dictionaries/en_bg.index"
generated="$build/bench-data/gen1m/en_bg.index"

echo "== Lookups" >&2
"$build/bench_dictionary" --freedict="$freedict" --generated="$generated" \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.5 --benchmark_out="$out/lookups.json" \
    --benchmark_out_format=json >&2

echo "== Peak memory" >&2
for pair in "freedict:$freedict" "generated1m:$generated"; do
    for lookups in 1 100000; do
        echo "${pair%%:*} $("$build/bench_dictionary" --peak-memory "${pair#*:}" "$lookups")" \
            | tee -a "$out/memory.txt" >&2
    done
done

# Also writes each dictionary's entry count, which the table's header gives.
bash bench/compare/run.sh "$build" >/dev/null
python3 bench/compare/make_table.py "$out"

echo "== Words in running text and typo suggestions" >&2
python3 bench/words/words_bench.py "$build"
