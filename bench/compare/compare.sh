#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times whole processes side by side with hyperfine: orvik-lookup against sdcv -n on the same
# entries (exported from our dictionary and converted to StarDict with pyglossary), for a word
# that is found and for a misspelt word that is not.
#
#   compare.sh BUILD_DIR OUT_DIR NAME INDEX FOUND_WORD MISSING_WORD
#
# Writes OUT_DIR/NAME-found.json and OUT_DIR/NAME-missing.json (hyperfine's export).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$2
name=$3
index=$4
found=$5
missing=$6

for tool in sdcv pyglossary hyperfine; do
    command -v "$tool" >/dev/null || {
        echo "compare.sh: $tool is missing; run scripts/install-bench-deps.sh as root" >&2
        exit 2
    }
done

# The StarDict copy is made once per dictionary and remade when the dictionary changes.
stardict="$build/bench-data/stardict/$name"
if [ ! -f "$stardict/$name.ifo" ] || [ "$index" -nt "$stardict/$name.ifo" ]; then
    echo "Converting $name to StarDict with pyglossary..." >&2
    rm -rf "$stardict"
    mkdir -p "$stardict"
    python3 "$here/export_tsv.py" "$index" "$stardict/$name.tsv"
    pyglossary "$stardict/$name.tsv" "$stardict/$name.ifo" \
        --read-format=Tabfile --write-format=Stardict --no-progress-bar >/dev/null 2>&1
    rm -f "$stardict/$name.tsv"
fi

# sdcv reads no dictionary but the one given, and keeps its cache out of the user's home.
sdhome="$build/bench-data/sdcv-home"
mkdir -p "$sdhome" "$out"
export HOME="$sdhome" XDG_CACHE_HOME="$sdhome/.cache" STARDICT_DATA_DIR="$stardict"

for kind in found missing; do
    word=$found
    [ "$kind" = missing ] && word=$missing
    hyperfine -N --style basic --warmup 5 --min-runs 20 \
        --export-json "$out/$name-$kind.json" \
        -n "orvik-lookup $word" "$build/orvik-lookup --dict $index $word" \
        -n "sdcv -n $word" "sdcv -n --data-dir $stardict $word" \
        -i >&2
done
