#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Words as a reader meets them: coverage of running text and suggestions for typos.

    words_bench.py BUILD_DIR

Coverage: Jane Austen's "Pride and Prejudice" (public domain; Debian's r-cran-janeaustenr,
read through Rscript), 2,000 word tokens drawn with a fixed seed, each looked up as the
translation display does (orvik-lookup TEXT; "found" counts, "shortened" does not). Measured on
the dictionary as built now and on the plain FreeDict conversion without the supplement, the
word forms and the word index (the lookups as they were before). A token is a name when the text
never has it in lower case (Elizabeth, Darcy, London).

Suggestions: the 500 most frequent words of the same text that are plain headwords of 4 letters
or more, each given one typo by a fixed-seed draw (a letter dropped, doubled, swapped with the
next, or replaced by a neighbouring key); the typo is never itself a headword. Counts how often
the intended word is first and how often it is in the list, for orvik-lookup --similar and for
sdcv's fuzzy search on the same entries (converted to StarDict as bench/compare does).
"""
import collections
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

SEED = 20261215
TOKENS = 2000
TYPO_WORDS = 500
NOT_NAMES = {"I", "Mr", "Mrs", "Dr"}
KEYBOARD = ["qwertyuiop", "asdfghjkl", "zxcvbnm"]


def prose():
    text = subprocess.run(["Rscript", "-e", "writeLines(janeaustenr::prideprejudice)"],
                          check=True, capture_output=True, text=True).stdout
    return text


def tokens_of(text):
    return re.findall(r"[A-Za-z]+(?:['\u2019][A-Za-z]+)*", text)


def lookup(exe, index, words):
    def one(word):
        out = subprocess.run([exe, "--dict", index, "--", word], capture_output=True,
                             text=True).stdout
        return out.split("\n", 1)[0] == "found"
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        return list(pool.map(one, words))


def similar_orvik(exe, index, word):
    out = subprocess.run([exe, "--dict", index, "--similar", "--", word], capture_output=True,
                         text=True).stdout
    return [line.split("\t", 1)[1] for line in out.splitlines() if "\t" in line]


def similar_sdcv(stardict, word):
    out = subprocess.run(["sdcv", "-n", "--data-dir", stardict, word], capture_output=True,
                         text=True, env=dict(os.environ, HOME=stardict)).stdout
    arrows = [line[3:] for line in out.splitlines() if line.startswith("-->")]
    return arrows[1::2]  # book name, headword, book name, headword...


def neighbours(c):
    for row in KEYBOARD:
        i = row.find(c)
        if i >= 0:
            return [row[j] for j in (i - 1, i + 1) if 0 <= j < len(row)]
    return []


def typo(word, rng, headwords):
    for _ in range(100):
        kind = rng.choice(["drop", "double", "swap", "wrong"])
        i = rng.randrange(len(word))
        if kind == "drop":
            t = word[:i] + word[i + 1:]
        elif kind == "double":
            t = word[:i] + word[i] + word[i:]
        elif kind == "swap" and i + 1 < len(word) and word[i] != word[i + 1]:
            t = word[:i] + word[i + 1] + word[i] + word[i + 2:]
        elif kind == "wrong" and neighbours(word[i]):
            t = word[:i] + rng.choice(neighbours(word[i])) + word[i + 1:]
        else:
            continue
        if t not in headwords:
            return t, kind
    raise SystemExit("no typo for " + word)


def headwords_of(index):
    sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "compare"))
    import export_tsv
    return [h for h, _ in export_tsv.entries(index)]


def percent(n, d):
    return "%d/%d = %.1f%%" % (n, d, 100.0 * n / d if d else 0)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    exe = os.path.join(build, "orvik-lookup")
    index = os.path.join(build, "dictionaries", "en_bg.index")
    text = prose()
    tokens = tokens_of(text)
    lower = {t for t in tokens if t[0].islower()}
    print("Text: Pride and Prejudice, %d word tokens" % len(tokens))

    # Before: FreeDict alone, converted as before, looked up as written only.
    before_dir = tempfile.mkdtemp(prefix="orvik-before-")
    before = os.path.join(before_dir, "en_bg.index")
    subprocess.run([os.path.join(build, "orvik-mkdict"), "--dictd",
                    "/usr/share/dictd/freedict-eng-bul.index", before], check=True,
                   capture_output=True)
    for extension in (".words", ".forms"):
        os.remove(before[:-len(".index")] + extension)

    rng = random.Random(SEED)
    sample = rng.sample(tokens, TOKENS)
    is_name = [t not in NOT_NAMES and t.lower() not in lower and t not in lower for t in sample]
    print("\n== Coverage: %d tokens drawn with seed %d, %d of them names" %
          (TOKENS, SEED, sum(is_name)))
    misses = collections.Counter()
    for label, dictionary in (("before", before), ("after", index)):
        found = lookup(exe, dictionary, sample)
        plain = [f for f, n in zip(found, is_name) if not n]
        names = [f for f, n in zip(found, is_name) if n]
        print("%-6s all tokens %s; not names %s; names %s" %
              (label, percent(sum(found), len(found)), percent(sum(plain), len(plain)),
               percent(sum(names), len(names))))
        if label == "after":
            for t, f, n in zip(sample, found, is_name):
                if not f and not n:
                    misses[t] += 1
    print("still missing (not names): " + ", ".join(
        "%s%s" % (w, "" if c == 1 else " x%d" % c) for w, c in misses.most_common(40)))
    shutil.rmtree(before_dir)

    # Suggestions.
    headwords = set(headwords_of(index))
    frequency = collections.Counter(t.lower() for t in tokens)
    common = [w for w, _ in frequency.most_common() if len(w) >= 4 and w.isalpha() and
              w in headwords][:TYPO_WORDS]
    rng = random.Random(SEED)
    typos = [(w,) + typo(w, rng, headwords) for w in common]
    stardict = os.path.join(build, "bench-data", "stardict", "freedict")
    if not os.path.exists(os.path.join(stardict, "freedict.ifo")) or \
            os.path.getmtime(index) > os.path.getmtime(os.path.join(stardict, "freedict.ifo")):
        shutil.rmtree(stardict, ignore_errors=True)
        os.makedirs(stardict)
        tsv = os.path.join(stardict, "freedict.tsv")
        subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "..", "compare",
                                                     "export_tsv.py"), index, tsv], check=True)
        subprocess.run(["pyglossary", tsv, os.path.join(stardict, "freedict.ifo"),
                        "--read-format=Tabfile", "--write-format=Stardict", "--no-progress-bar"],
                       check=True, capture_output=True)
        os.remove(tsv)
    print("\n== Suggestions: %d common headwords, one typo each (seed %d): %s" % (
        len(typos), SEED, ", ".join("%s %d" % (k, c) for k, c in
                                    collections.Counter(t[2] for t in typos).items())))
    print("examples: " + ", ".join("%s→%s" % (t[1], t[0]) for t in typos[:12]))
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        ours = list(pool.map(lambda t: similar_orvik(exe, index, t[1]), typos))
        theirs = list(pool.map(lambda t: similar_sdcv(stardict, t[1]), typos))
    for label, lists in (("orvik-lookup --similar", ours), ("sdcv -n (fuzzy)", theirs)):
        first = sum(1 for t, l in zip(typos, lists) if l and l[0].lower() == t[0])
        listed = sum(1 for t, l in zip(typos, lists) if t[0] in (h.lower() for h in l))
        length = sum(len(l) for l in lists) / len(lists)
        print("%-24s first %s; in the list %s; %.1f words listed on average" %
              (label, percent(first, len(typos)), percent(listed, len(typos)), length))
    wrong = [(t[1], t[0], l[:3]) for t, l in zip(typos, ours) if not l or l[0].lower() != t[0]]
    print("orvik not first, e.g.: " + "; ".join("%s→%s got %s" % (a, b, ",".join(c))
                                                for a, b, c in wrong[:15]))


if __name__ == "__main__":
    main()
