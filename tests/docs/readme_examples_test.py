#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every orvik-lookup example that README.md gives and checks the result it claims, so the
README cannot drift from the shipped dictionary. (The welcome pages' examples have a test of
their own, tests/pages/welcome_examples_test.cpp.)

An example is a line "$ orvik-lookup ARGS" inside a fenced code block; the lines after it, up
to the next "$" line or the end of the block, are the output it claims, line for line from the
start. A last line "..." stands for whatever follows.

Usage: readme_examples_test.py SOURCE_DIR ORVIK_LOOKUP
"""
import os
import shlex
import subprocess
import sys


def examples(markdown):
    """(line number, arguments, claimed lines, open-ended) for each example."""
    found = []
    in_block = False
    current = None
    for number, line in enumerate(markdown.splitlines(), 1):
        if line.lstrip().startswith("```"):
            if current:
                found.append(current)
                current = None
            in_block = not in_block
            continue
        if not in_block:
            continue
        if line.startswith("$ "):
            if current:
                found.append(current)
                current = None
            words = shlex.split(line[2:])
            if words and os.path.basename(words[0]) == "orvik-lookup":
                current = (number, words[1:], [])
        elif current:
            current[2].append(line)
    examples_found = []
    for number, args, claimed in found:
        while claimed and not claimed[-1].strip():
            claimed.pop()
        open_ended = bool(claimed) and claimed[-1] == "..."
        if open_ended:
            claimed = claimed[:-1]
        examples_found.append((number, args, claimed, open_ended))
    return examples_found


def run(lookup, args):
    result = subprocess.run([lookup] + args, capture_output=True, text=True, timeout=60,
                            env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8"))
    return result.returncode, result.stdout.splitlines()


def check_readme(source_dir, lookup):
    failures = []
    with open(os.path.join(source_dir, "README.md"), encoding="utf-8") as f:
        cases = examples(f.read())
    if not cases:
        failures.append("README.md gives no orvik-lookup example")
    for number, args, claimed, open_ended in cases:
        status, output = run(lookup, args)
        shown = output[:len(claimed)] if open_ended else output
        if shown != claimed or status == 2:
            failures.append("README.md:%d: orvik-lookup %s (exit %d) printed:\n  %s\n"
                            "the README claims:\n  %s"
                            % (number, shlex.join(args), status, "\n  ".join(output[:12]),
                               "\n  ".join(claimed + (["..."] if open_ended else []))))
    return len(cases), failures


def main():
    source_dir, lookup = sys.argv[1], sys.argv[2]
    count, failures = check_readme(source_dir, lookup)
    for failure in failures:
        print(failure, file=sys.stderr)
    print("%d README examples checked, %d failures" % (count, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
