#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the benchmark results of bench/run.sh as one Markdown table.

    make_table.py RESULTS_DIR

RESULTS_DIR holds lookups.json (Google Benchmark), memory.txt (bench_dictionary --peak-memory
lines, each prefixed with the dictionary's name) and NAME-found.json / NAME-missing.json
(hyperfine).
"""
import json
import os
import sys

DICTIONARIES = [("freedict", "FreeDict"), ("generated1m", "Generated")]


def load_lookups(path):
    """{(benchmark, dictionary): cpu time in microseconds}, medians when repeated."""
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        bench, _, dictionary = name.rpartition("/")
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        times[(bench, dictionary)] = b["cpu_time"] * scale
    return times


def load_memory(path):
    """{(dictionary, lookups): peak KiB}"""
    peaks = {}
    with open(path) as f:
        for line in f:
            name, *fields = line.split()
            values = dict(field.split("=", 1) for field in fields)
            peaks[(name, int(values["lookups"]))] = int(values["peak_kib"])
    return peaks


def load_process(results, name, kind):
    path = os.path.join(results, "%s-%s.json" % (name, kind))
    if not os.path.exists(path):
        return None
    with open(path) as f:
        runs = json.load(f)["results"]
    # orvik-lookup first, sdcv second, as compare.sh runs them
    return [(r["median"] * 1e3, (r["user"] + r["system"]) * 1e3) for r in runs]


def entry_count(results, name):
    path = os.path.join(results, "%s.count" % name)
    return int(open(path).read()) if os.path.exists(path) else None


def us(v):
    return "%.1f µs" % v if v < 100 else "%.0f µs" % v


def main():
    results = sys.argv[1]
    lookups = load_lookups(os.path.join(results, "lookups.json"))
    memory = load_memory(os.path.join(results, "memory.txt"))

    header = ["Measurement (CPU time per call, median)"]
    for name, title in DICTIONARIES:
        count = entry_count(results, name)
        header.append("%s (%s entries)" % (title, "{:,}".format(count) if count else "?"))
    header += ["Target on the 1,000,000-entry dictionary", "Met"]
    rows = []

    def lookup_row(label, bench, floor=None, target=None, check=None):
        cells, met = [label], ""
        for name, _ in DICTIONARIES:
            t = lookups.get((bench, name))
            if t is None:
                cells.append("–")
                continue
            if floor:
                f = lookups.get((floor, name))
                cells.append("%s vs %s mmap floor (%.0fx)" % (us(t), us(f), t / f))
                if name == "generated1m" and check:
                    met = "yes" if check(t / f) else "no"
            else:
                cells.append(us(t))
                if name == "generated1m" and check:
                    met = "yes" if check(t) else "no"
        rows.append(cells + [target or "", met])

    lookup_row("Find, present word", "Find/present", "MmapFind/present",
               "within 10x of the mmap floor", lambda r: r <= 10)
    lookup_row("Find, absent word", "Find/absent", "MmapFind/absent",
               "within 10x of the mmap floor", lambda r: r <= 10)
    lookup_row("LookupPhrase, three words, shortened", "LookupPhrase/three-words-shortened")
    lookup_row("PrefixMatches, two letters (10 headwords)", "PrefixMatches/two-letters",
               target="< 50 µs", check=lambda t: t < 50)
    lookup_row("SimilarWords, misspelt word", "SimilarWords/misspelt", target="< 1 ms",
               check=lambda t: t < 1000)
    lookup_row("LookupPhrase, word found through its base form", "LookupPhrase/base-form",
               target="< 50 µs", check=lambda t: t < 50)

    cells = ["Peak memory (VmHWM) after 1 / 100,000 lookups"]
    peaks = []
    for name, _ in DICTIONARIES:
        one, many = memory.get((name, 1)), memory.get((name, 100000))
        if one is None or many is None:
            cells.append("–")
            continue
        peaks += [one, many]
        cells.append("%.1f / %.1f MiB" % (one / 1024, many / 1024))
    met = ("yes" if max(peaks) - min(peaks) <= 2048 else "no") if len(peaks) == 4 else ""
    rows.append(cells + ["the same for both dictionaries and counts, within 2 MB", met])

    for kind, label, target, check in [
        ("found", "Whole process, found word: orvik-lookup vs sdcv -n",
         "no slower than sdcv -n", lambda o, s: o <= s),
        ("missing", "Whole process, missing word: orvik-lookup vs sdcv -n",
         "at least 10x faster than sdcv -n", lambda o, s: s >= 10 * o),
    ]:
        cells, met = [label + " (median wall time; user+system CPU)"], ""
        for name, _ in DICTIONARIES:
            runs = load_process(results, name, kind)
            if not runs or len(runs) != 2:
                cells.append("–")
                continue
            (o, ocpu), (s, scpu) = runs
            cells.append("%.1f ms vs %.1f ms (%.1fx); CPU %.1f vs %.1f ms" % (o, s, s / o, ocpu,
                                                                              scpu))
            if name == "generated1m":
                met = "yes" if check(o, s) else "no"
        rows.append(cells + [target, met])

    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for r in rows:
        print("| " + " | ".join(r) + " |")


if __name__ == "__main__":
    main()
