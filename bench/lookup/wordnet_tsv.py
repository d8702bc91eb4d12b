#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""WordNet 3.0 (Debian's wordnet-base) as an orvik-mkdict TSV source, for the benchmarks only:
one line per lemma and sense, "lemma<TAB>(pos.) gloss [syn: other, lemmas]", the form the
shipped WordNet dictionary has.

    wordnet_tsv.py [WORDNET_DIR] > wordnet.tsv
"""
import sys

POS = {"n": "n.", "v": "v.", "a": "adj.", "s": "adj.", "r": "adv."}


def synsets(path):
    with open(path, encoding="latin-1") as data:
        for line in data:
            if line.startswith("  "):
                continue
            head, _, gloss = line.partition(" | ")
            fields = head.split()
            pos = fields[2]
            count = int(fields[3], 16)
            lemmas = []
            for i in range(count):
                word = fields[4 + 2 * i]
                word = word.split("(")[0].replace("_", " ")
                if word not in lemmas:
                    lemmas.append(word)
            yield POS[pos], lemmas, gloss.strip()


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wordnet"
    out = sys.stdout
    for part in ("noun", "verb", "adj", "adv"):
        for pos, lemmas, gloss in synsets(f"{root}/data.{part}"):
            for lemma in lemmas:
                others = [w for w in lemmas if w.lower() != lemma.lower()]
                syn = f" [syn: {', '.join(others)}]" if others else ""
                out.write(f"{lemma}\t({pos}) {gloss}{syn}\n")


if __name__ == "__main__":
    main()
