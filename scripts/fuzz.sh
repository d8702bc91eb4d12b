#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang into the given directory (default: build-fuzz) and runs
# each on a copy of its seed corpus for FUZZ_SECONDS seconds (default 30). Any crash, leak of a
# sanitizer report or timeout fails the run; the input that caused it is left in <dir>/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-30}
# A fixed seed makes a run repeatable; FUZZ_RUNS bounds it by inputs instead of time, so that CI
# runs the very inputs that were run before.
runs=${FUZZ_RUNS:--1}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DORVIK_BUILD_FUZZ=ON -DORVIK_BUILD_TESTS=OFF -DORVIK_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzzers

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
findings="$dir/findings"
mkdir -p "$findings"
status=0
for corpus in fuzz/corpus/*/; do
    name=$(basename "$corpus")
    work="$dir/corpus-work/$name"
    mkdir -p "$work"
    echo "== $name: ${seconds}s"
    if ! "$dir/fuzz/$name" -max_total_time="$seconds" -runs="$runs" -seed=1 -timeout=10 -rss_limit_mb=2048 \
            -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/$name-" \
            "$work" "$corpus" >"$dir/fuzz-$name.log" 2>&1; then
        echo "$name FAILED: see $dir/fuzz-$name.log and $findings"
        tail -n 40 "$dir/fuzz-$name.log"
        status=1
    fi
    grep -E "^stat::(number_of_executed_units|new_units_added)" "$dir/fuzz-$name.log" || true
done
exit $status
