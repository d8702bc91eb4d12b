#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `orvik-lookup WORD` against `sdcv -n WORD`, whole processes side by side, alternating, on
# FreeDict and on the generated 1,000,000-entry dictionary, a found and a missing word each;
# prints the rows of bench/README.md's table for them. Run it on a quiet machine.
#
#   bench/compare/run.sh [BUILD_DIR] [PAIRS]     (defaults: build, 50)
#
# Results (side_by_side.py's JSON) go to BUILD_DIR/bench-results/. Needs
# scripts/install-bench-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
pairs=${2:-50}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target orvik-lookup orvik_dictionary_data bench_generated_dictionary >&2
build=$(cd "$build" && pwd)
out="$build/bench-results"
mkdir -p "$out"

freedict="$build/dictionaries/en_bg.index"
generated="$build/bench-data/gen1m/en_bg.index"
for pair in "freedict:$freedict" "generated1m:$generated"; do
    name=${pair%%:*}
    index=${pair#*:}
    echo $(($(stat -c %s "$index") / 4 - 1)) >"$out/$name.count"
done

echo "== Whole processes against sdcv (load average: $(cut -d' ' -f1-3 /proc/loadavg))" >&2
bash bench/compare/compare.sh "$build" "$out" freedict "$freedict" dictionary dictionery "$pairs"
read -r found missing < <(python3 bench/compare/export_tsv.py --pick "$generated")
bash bench/compare/compare.sh "$build" "$out" generated1m "$generated" "$found" "$missing" \
    "$pairs"
python3 bench/compare/make_table.py --processes "$out"
