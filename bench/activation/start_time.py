#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start to painted window: orvik against goldendict, alternating, on the same FreeDict data.

Each start is a new process with the same private home (set up by a first, uncounted start):
orvik showing its window with the word box and the welcome page, goldendict showing its main
window. Time 0 is taken just before the process is started; "mapped" is when a viewable
top-level window with the process's _NET_WM_PID shows up, "painted" when that window's picture
(read from the window itself, so its place on the screen does not matter) is one of the settled
pictures learned in the warm-up starts. At that moment the process's CPU time (user and system,
all threads, /proc/PID/stat) and its resident memory are read. Then the program is ended
(orvik-msg exit for orvik, SIGTERM for goldendict) and the next one starts.

Usage: bench/activation/start_time.py [BUILD_DIR] [RUNS] [--display N] [--raw FILE]
       [--program NAME]
Runs itself under xvfb-run on display N (default 174) when there is no DISPLAY; the raw samples
go to a new temporary directory unless --raw names a file.
"""
import argparse
import csv
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_bench import (SCREEN, Desktop, cpu_ms, goldendict_home, now_ms,  # noqa: E402
                           orvik_home, resident_kb, run_under_xvfb, wait_until)

ORVIK = "orvik"
GOLDENDICT = "goldendict"


class Starts:
    def __init__(self, args):
        self.args = args
        self.s = Desktop()
        self.homes = []
        self.learned = {}  # program -> (size, set of pictures)
        self.msg = os.path.join(args.build, "orvik-msg")
        home, self.orvik_env = orvik_home("orvik-start-")
        self.homes.append(home)
        home, self.gd_env = goldendict_home("goldendict-start-")
        self.homes.append(home)

    def spawn(self, program):
        if program == ORVIK:
            return subprocess.Popen([os.path.join(self.args.build, self.args.program)],
                                    env=self.orvik_env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return subprocess.Popen(["goldendict"], env=self.gd_env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def end(self, program, proc):
        if program == ORVIK:
            subprocess.run([self.msg, "exit"], env=self.orvik_env, capture_output=True)
        else:
            proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        # Its windows gone from the screen before the next start.
        wait_until(lambda: not self.s.windows_of(proc.pid), 5)

    def picture(self, window, size):
        try:
            return window.get_image(0, 0, size[0], size[1], X.ZPixmap, 0xFFFFFFFF).data
        except Exception:  # unmapped or resized meanwhile
            return None

    def main_window(self, pid):
        wins = self.s.windows_of(pid)
        if not wins:
            return None
        # The largest: goldendict may show a small window (a splash or a tool tip) first.
        return max(wins, key=lambda w: w[3] * w[4])

    def learn(self, program):
        proc = self.spawn(program)
        if not wait_until(lambda: self.main_window(proc.pid), 60, 0.05):
            sys.exit(f"{program} showed no window")
        time.sleep(3.0)
        win, _, _, w, h = self.main_window(proc.pid)
        pictures = set()
        for _ in range(12):
            p = self.picture(win, (w, h))
            if p:
                pictures.add(p)
            time.sleep(0.1)
        old = self.learned.get(program)
        if old and old[0] == (w, h):
            pictures |= old[1]
        self.learned[program] = ((w, h), pictures)
        self.end(program, proc)

    def measure(self, program):
        size, pictures = self.learned[program]
        t0 = now_ms()
        proc = self.spawn(program)
        mapped = painted = None
        cpu = rss = None
        while now_ms() - t0 < 20000:
            found = self.main_window(proc.pid)
            if not found:
                time.sleep(0.001)
                continue
            if mapped is None:
                mapped = now_ms() - t0
            win, _, _, w, h = found
            if (w, h) == size and self.picture(win, size) in pictures:
                painted = now_ms() - t0
                cpu = cpu_ms(proc.pid)
                rss = resident_kb(proc.pid)
                break
        if painted is None and proc.poll() is None:
            cpu = cpu_ms(proc.pid)
        self.end(program, proc)
        return {"program": program, "mapped_ms": mapped, "painted_ms": painted, "cpu_ms": cpu,
                "rss_kb": rss}

    def stop(self):
        for home in self.homes:
            shutil.rmtree(home, ignore_errors=True)


def report(samples, raw, runs):
    fields = ["round", "program", "mapped_ms", "painted_ms", "cpu_ms", "rss_kb"]
    with open(raw, "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=fields)
        writer.writeheader()
        for s in samples:
            writer.writerow({k: (f"{v:.2f}" if isinstance(v, float) else v) for k, v in s.items()})
    print("\nStart to painted window (ms; CPU time of the process until painted)\n")
    print("| program | runs | painted, median | painted, worst | mapped, median | CPU, median | "
          "CPU, worst | resident memory, median | not painted |")
    print("|---|---|---|---|---|---|---|---|---|")
    medians = {}
    for program in (ORVIK, GOLDENDICT):
        rows = [s for s in samples if s["program"] == program]
        good = [s for s in rows if s["painted_ms"] is not None]
        if not good:
            print(f"| {program} | {len(rows)} | - | - | - | - | - | - | {len(rows)} |")
            continue
        painted = [s["painted_ms"] for s in good]
        cpu = [s["cpu_ms"] for s in good]
        medians[program] = statistics.median(painted)
        print(f"| {program} | {len(good)} | {statistics.median(painted):.1f} | {max(painted):.1f} | "
              f"{statistics.median([s['mapped_ms'] for s in good]):.1f} | "
              f"{statistics.median(cpu):.0f} | {max(cpu):.0f} | "
              f"{statistics.median([s['rss_kb'] for s in good]) / 1024:.1f} MiB | "
              f"{len(rows) - len(good)} |")
    pairs = []
    for index in range(runs):
        a = [s for s in samples if s["round"] == index and s["program"] == ORVIK]
        b = [s for s in samples if s["round"] == index and s["program"] == GOLDENDICT]
        if a and b and a[0]["painted_ms"] and b[0]["painted_ms"]:
            pairs.append(a[0]["painted_ms"] / b[0]["painted_ms"])
    if pairs:
        print(f"\norvik / goldendict, painted, pair by pair: median {statistics.median(pairs):.2f}, "
              f"worst {max(pairs):.2f}")
    print(f"\nraw samples: {raw}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("runs", nargs="?", type=int, default=10)
    parser.add_argument("--display", type=int, default=174,
                        help="the private X display to start when DISPLAY is unset")
    parser.add_argument("--raw", default="", help="CSV file for the raw samples")
    parser.add_argument("--program", default="orvik",
                        help="another orvik binary of the build directory, e.g. one built from "
                        "an earlier commit")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    run_under_xvfb(args.display, __file__)
    for program in (args.program, "orvik-msg"):
        if not os.access(os.path.join(args.build, program), os.X_OK):
            sys.exit(f"{args.build}/{program} is not built")
    if not shutil.which("goldendict"):
        sys.exit("goldendict is missing: run scripts/install-bench-deps.sh")
    if not args.raw:
        args.raw = os.path.join(tempfile.mkdtemp(prefix="orvik-start-"), "samples.csv")
    starts = Starts(args)
    samples = []
    try:
        # The first starts make the settings and goldendict's index; the later ones learn the
        # settled pictures.
        for program in (ORVIK, GOLDENDICT):
            for _ in range(3):
                starts.learn(program)
        for index in range(args.runs):
            order = (ORVIK, GOLDENDICT) if index % 2 == 0 else (GOLDENDICT, ORVIK)
            for program in order:
                sample = starts.measure(program)
                sample["round"] = index
                samples.append(sample)
            done = [s for s in samples if s["round"] == index]
            print(f"round {index + 1}/{args.runs}: " + ", ".join(
                f"{s['program']} {s['painted_ms']:.0f} ms, CPU {s['cpu_ms']:.0f} ms"
                if s["painted_ms"] is not None else f"{s['program']} -" for s in done),
                flush=True)
    finally:
        starts.stop()
    print(f"\nscreen {SCREEN[0]}x{SCREEN[1]}, no window manager; load average "
          f"{os.getloadavg()[0]:.1f}")
    report(samples, args.raw, args.runs)


if __name__ == "__main__":
    main()
