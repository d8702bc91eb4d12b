#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times whole processes side by side, alternating (side_by_side.py): `orvik-lookup WORD` as a
# reader runs it, against `sdcv -n WORD` on the same entries (exported from our dictionary and
# converted to StarDict with pyglossary), for a word that is found and for a misspelt word that
# is not.
#
#   compare.sh BUILD_DIR OUT_DIR NAME INDEX FOUND_WORD MISSING_WORD [PAIRS]
#
# orvik-lookup runs from an installed layout of its own (bin/orvik-lookup beside
# share/orvik/dictionaries/en_bg.* for INDEX and its companions), with an empty home, so that it
# reads that one dictionary, as sdcv does. Writes OUT_DIR/NAME-found.json and
# OUT_DIR/NAME-missing.json.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$2
name=$3
index=$4
found=$5
missing=$6
pairs=${7:-50}

for tool in sdcv pyglossary; do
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

# The installed layout: a copy of the tool (it finds its data from its own real path) and the
# dictionary's files linked in under the installed name.
installed="$build/bench-data/installed/$name"
rm -rf "$installed"
mkdir -p "$installed/bin" "$installed/share/orvik/dictionaries"
# ORVIK_LOOKUP_BINARY: another build of the tool to time instead (an earlier version, say).
cp "${ORVIK_LOOKUP_BINARY:-$build/orvik-lookup}" "$installed/bin/orvik-lookup"
base=${index%.index}
for file in "$base".*; do
    ln -s "$file" "$installed/share/orvik/dictionaries/en_bg.${file##*.}"
done

# Neither program reads a dictionary, setting or cache of the user's: both get an empty home.
home="$build/bench-data/empty-home"
rm -rf "$home"
mkdir -p "$home" "$out"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" STARDICT_DATA_DIR="$stardict"
# sdcv writes its cache of the word list on its first run; the warm-up runs take that.

for kind in found missing; do
    word=$found
    [ "$kind" = missing ] && word=$missing
    echo "== $name, $kind word: $word" >&2
    python3 "$here/side_by_side.py" --pairs "$pairs" --json "$out/$name-$kind.json" \
        "orvik-lookup $word" "$installed/bin/orvik-lookup $word" \
        "sdcv -n $word" "sdcv -n --data-dir $stardict $word" >&2
done
