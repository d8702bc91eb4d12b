#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""CPU time of a resident orvik that nobody uses: started without a window, mouse gestures on
(the default), the pointer at rest. After a settling pause the process's CPU time (user and
system, all threads, /proc/PID/stat) is read at the start and the end of the measured span, and
the number of its voluntary context switches (its threads waking up) with it.

Usage: bench/activation/idle_cpu.py [BUILD_DIR] [SECONDS] [--display N] [--program NAME]
Runs itself under xvfb-run on display N (default 175) when there is no DISPLAY.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_bench import cpu_ms, orvik_home, run_under_xvfb, start_orvik  # noqa: E402


def wakeups(pid):
    """Voluntary context switches of all the process's threads so far."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except FileNotFoundError:  # a thread that ended meanwhile
            pass
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("seconds", nargs="?", type=float, default=60)
    parser.add_argument("--display", type=int, default=175,
                        help="the private X display to start when DISPLAY is unset")
    parser.add_argument("--program", default="orvik",
                        help="another orvik binary of the build directory")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    run_under_xvfb(args.display, __file__)
    home, env = orvik_home("orvik-idle-")
    msg = os.path.join(args.build, "orvik-msg")
    orvik = start_orvik(args.build, env, args.program)
    try:
        # Past the start-up and whatever it leaves to do once the program runs.
        time.sleep(5)
        cpu0, wake0, t0 = cpu_ms(orvik.pid), wakeups(orvik.pid), time.monotonic()
        time.sleep(args.seconds)
        cpu1, wake1, t1 = cpu_ms(orvik.pid), wakeups(orvik.pid), time.monotonic()
        threads = len(os.listdir(f"/proc/{orvik.pid}/task"))
    finally:
        subprocess.run([msg, "exit"], env=env, capture_output=True)
        try:
            orvik.wait(timeout=10)
        except subprocess.TimeoutExpired:
            orvik.kill()
        shutil.rmtree(home, ignore_errors=True)
    span = t1 - t0
    print(f"{args.program}, idle for {span:.0f} s ({threads} threads): CPU {cpu1 - cpu0:.0f} ms "
          f"({(cpu1 - cpu0) / span:.2f} ms/s), {wake1 - wake0} wake-ups "
          f"({(wake1 - wake0) / span:.1f}/s); load average {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
