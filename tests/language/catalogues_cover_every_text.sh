#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the texts, when a Tr() text of the sources is missing from a catalogue or is
# there untranslated or fuzzy.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t sources < <(grep -rl --include='*.cpp' 'Tr(' "$source_dir/src" | sort)
xgettext --from-code=UTF-8 --language=C++ --keyword=Tr --no-location -o "$work/orvik.pot" \
    "${sources[@]}"
status=0
for po in "$source_dir"/po/*.po; do
    # msgcmp names every text of the template that the catalogue lacks.
    msgcmp "$po" "$work/orvik.pot" || status=1
    stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1)
    if [[ $stats == *untranslated* || $stats == *fuzzy* ]]; then
        echo "$po: $stats"
        status=1
    fi
done
exit $status
