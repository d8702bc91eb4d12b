#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times two commands as whole processes side by side, alternating, so that both meet the same
machine: a change in load moves both figures, not one of them.

    side_by_side.py [--pairs N] [--warmup N] [--json OUT] NAME1 COMMAND1 NAME2 COMMAND2

Each COMMAND is one string, split as a shell would (no shell runs it). A pair runs the first
command and then the second, the next pair the second first (ABBA...), each with its output
thrown away. Wall time is taken around the spawn and the wait, CPU time (user + system) from
the kernel's account of the child (wait4). Prints the medians and the medians of the pair by
pair ratios (first / second); OUT gets them as JSON with every sample. An exit status other than
0 or 1 (a found or a not-found word) stops the run.
"""
import argparse
import json
import os
import shlex
import statistics
import sys
import time


def run_once(argv):
    """(wall seconds, cpu seconds, exit status) of one run of argv."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        start = time.perf_counter()
        pid = os.posix_spawnp(argv[0], argv, os.environ,
                              file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    finally:
        os.close(devnull)
    return wall, usage.ru_utime + usage.ru_stime, os.waitstatus_to_exitcode(status)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pairs", type=int, default=50)
    parser.add_argument("--warmup", type=int, default=5)
    parser.add_argument("--json")
    parser.add_argument("name1")
    parser.add_argument("command1")
    parser.add_argument("name2")
    parser.add_argument("command2")
    args = parser.parse_args()
    commands = [(args.name1, shlex.split(args.command1)), (args.name2, shlex.split(args.command2))]

    for _ in range(args.warmup):
        for _, argv in commands:
            run_once(argv)
    samples = [{"wall": [], "cpu": []} for _ in commands]
    statuses = [None, None]
    for pair in range(args.pairs):
        order = (0, 1) if pair % 2 == 0 else (1, 0)
        for i in order:
            wall, cpu, status = run_once(commands[i][1])
            if status not in (0, 1):
                sys.exit("side_by_side.py: %s exited with %d" % (commands[i][0], status))
            statuses[i] = status
            samples[i]["wall"].append(wall)
            samples[i]["cpu"].append(cpu)

    wall_ratios = [a / b for a, b in zip(samples[0]["wall"], samples[1]["wall"])]
    cpu_ratios = [a / b for a, b in zip(samples[0]["cpu"], samples[1]["cpu"]) if b > 0]
    result = {
        "pairs": args.pairs,
        "load_average": os.getloadavg(),
        "results": [{
            "name": name,
            "command": " ".join(argv),
            "exit_status": statuses[i],
            "median": statistics.median(samples[i]["wall"]),
            "cpu_median": statistics.median(samples[i]["cpu"]),
            "times": samples[i]["wall"],
            "cpu_times": samples[i]["cpu"],
        } for i, (name, argv) in enumerate(commands)],
        "wall_ratio_median": statistics.median(wall_ratios),
        "cpu_ratio_median": statistics.median(cpu_ratios) if cpu_ratios else None,
    }
    for r in result["results"]:
        print("%-40s wall %7.2f ms   CPU %7.2f ms   (median of %d, exit %d)" %
              (r["name"], r["median"] * 1e3, r["cpu_median"] * 1e3, args.pairs, r["exit_status"]))
    print("%s / %s, pair by pair (median): wall %.2f, CPU %s; load average %.2f" %
          (args.name1, args.name2, result["wall_ratio_median"],
           "%.2f" % result["cpu_ratio_median"] if cpu_ratios else "-", result["load_average"][0]))
    if args.json:
        with open(args.json, "w") as out:
            json.dump(result, out, indent=1)


if __name__ == "__main__":
    main()
