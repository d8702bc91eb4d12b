#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the benchmark results of bench/run.sh as one Markdown table.

    make_table.py RESULTS_DIR

RESULTS_DIR holds lookups.json (Google Benchmark), memory.txt (bench_dictionary --peak-memory
lines, each prefixed with the dictionary's name) and NAME-found.json / NAME-missing.json
(side_by_side.py).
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
        data = json.load(f)
    # orvik-lookup first, sdcv second, as compare.sh runs them (side_by_side.py)
    runs = [(r["median"] * 1e3, r["cpu_median"] * 1e3) for r in data["results"]]
    return runs, (data["wall_ratio_median"], data["cpu_ratio_median"])


def entry_count(results, name):
    path = os.path.join(results, "%s.count" % name)
    return int(open(path).read()) if os.path.exists(path) else None


def us(v):
    return "%.1f µs" % v if v < 100 else "%.0f µs" % v


def main():
    # --processes: only the whole-process rows (bench/compare/run.sh).
    processes_only = sys.argv[1] == "--processes"
    results = sys.argv[-1]
    lookups = {} if processes_only else load_lookups(os.path.join(results, "lookups.json"))
    memory = {} if processes_only else load_memory(os.path.join(results, "memory.txt"))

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

    if not processes_only:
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
        ("found", "Whole process, found word: `orvik-lookup WORD` vs `sdcv -n WORD`",
         "ratio at most 1.0 in wall time and CPU", lambda w, c: w <= 1.0 and c <= 1.0),
        ("missing", "Whole process, missing word: `orvik-lookup WORD` vs `sdcv -n WORD`",
         "at least 10x faster than sdcv -n", lambda w, c: w <= 0.1),
    ]:
        cells, met = [label + " (medians, wall; user+system CPU; ratios pair by pair)"], ""
        for name, _ in DICTIONARIES:
            loaded = load_process(results, name, kind)
            if not loaded or len(loaded[0]) != 2:
                cells.append("–")
                continue
            ((o, ocpu), (s, scpu)), (wall_ratio, cpu_ratio) = loaded
            cells.append("%.1f vs %.1f ms (%.2f); CPU %.1f vs %.1f ms (%.2f)" %
                         (o, s, wall_ratio, ocpu, scpu, cpu_ratio))
            if name == "generated1m":
                met = "yes" if check(wall_ratio, cpu_ratio) else "no"
        rows.append(cells + [target, met])

    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for r in rows:
        print("| " + " | ".join(r) + " |")


if __name__ == "__main__":
    main()
