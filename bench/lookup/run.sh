#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The lookup layer's figures (README, "Several dictionaries"):
#   - CPU time of the page for a word that FreeDict, WordNet (ticked) and a user's dictionary
#     all answer, beside the page of FreeDict alone as the display built it before;
#   - peak memory after 10,000 lookups, FreeDict alone the old way and the three dictionaries
#     through the lookup layer, each in a process of its own;
#   - coverage of two running texts (coverage.py).
# Usage: bench/lookup/run.sh [BUILD_DIR]   (default: build). Needs scripts/install-bench-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-build}" && pwd)
cmake --build "$build" --target bench_lookup orvik-lookup orvik-mkdict orvik_dictionary_data >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A user's own dictionary: WordNet's entries as a TSV source, converted as a user would, so
# that the words of the benchmark are in all three. The benchmark ticks WordNet.
mkdir -p "$work/user/dictionaries" "$work/none"
python3 bench/lookup/wordnet_tsv.py > "$work/own.tsv"
"$build/orvik-mkdict" --tsv "$work/own.tsv" "$work/user/dictionaries/own.index" >&2

echo "== Page CPU time" >&2
"$build/bench_lookup" --shelf="$build" --user="$work/user" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.3 >&2

echo "== Peak memory after 10,000 lookups (KiB)" >&2
echo "FreeDict alone, the old way: $("$build/bench_lookup" --peak-memory one "$build" "$work/none" 10000 2>/dev/null)"
echo "FreeDict + WordNet + own, lookup layer: $("$build/bench_lookup" --peak-memory shelf "$build" "$work/user" 10000 2>/dev/null)"

echo "== Coverage" >&2
python3 bench/lookup/coverage.py "$build"
