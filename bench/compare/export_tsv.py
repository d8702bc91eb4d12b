#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Exports an orvik dictionary (en_bg.index + en_bg.txt) as a pyglossary Tabfile (UTF-8,
headword TAB definition with its line breaks written as \\n), so that other dictionary
programs can be given exactly the same entries.

    export_tsv.py INDEX OUT.tsv        write the TSV
    export_tsv.py --pick INDEX         print a found word and a missing (misspelt) word
"""
import struct
import sys


def entries(index_path):
    text_path = index_path[: -len(".index")] + ".txt"
    with open(index_path, "rb") as f:
        index = f.read()
    with open(text_path, "rb") as f:
        text = f.read()
    count = len(index) // 4
    offsets = struct.unpack("<%dI" % count, index[: count * 4])
    # UTF-8 when the file starts with its byte order mark (which the first entry's offset
    # still counts from), else windows-1251, as the engine reads it (text_encoding.h).
    utf8 = text.startswith(b"\xef\xbb\xbf")
    encoding, skip = ("utf-8", 3) if utf8 else ("cp1251", 0)
    for i in range(count - 1):
        start = max(offsets[i], skip)
        lines = text[start : offsets[i + 1]].decode(encoding, "replace").splitlines()
        lines = [line for line in lines if line.strip()]
        if lines:
            yield lines[0], lines[1:]


def letters(word):
    return "".join(c for c in word.lower() if "a" <= c <= "z" or "а" <= c <= "я")


def pick(index_path):
    all_entries = list(entries(index_path))
    keys = {letters(h) for h, _ in all_entries}
    middle = len(all_entries) // 2
    for headword, _ in all_entries[middle:] + all_entries[:middle]:
        if len(headword) >= 6 and headword.isalpha() and headword.islower():
            i = len(headword) // 2
            misspelt = headword[: i - 1] + headword[i] + headword[i - 1] + headword[i + 1 :]
            if letters(misspelt) not in keys:
                return headword, misspelt
    raise SystemExit("no plain headword of 6 letters or more in " + index_path)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--pick":
        found, missing = pick(sys.argv[2])
        print(found, missing)
    elif len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="utf-8") as out:
            for headword, body in entries(sys.argv[1]):
                out.write(headword.replace("\t", " ") + "\t" + "\\n".join(body) + "\n")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
