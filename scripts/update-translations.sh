#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Extracts the interface texts (every Tr("...") in src/) into po/orvik.pot and merges them into
# each catalogue, for a translator to fill in what is new. Run after changing a text.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(grep -rl --include='*.cpp' 'Tr(' src | sort)
xgettext --from-code=UTF-8 --language=C++ --keyword=Tr --add-comments=TRANSLATORS: --package-name=orvik --no-location \
    --sort-output -o po/orvik.pot "${sources[@]}"
for po in po/*.po; do
    msgmerge --quiet --update --backup=none --no-location --sort-output "$po" po/orvik.pot
done
