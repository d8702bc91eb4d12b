#!/usr/bin/env python3
"""Time from the shortcut key press to the translation page, on the real program and dictionary.

Starts <build>/orvik under its own home directory with a page trace, holds the word "hello"
selected in a zenity entry, presses the shortcut (Ctrl+Alt+Z) with xdotool and waits for the
page of "hello" to be appended to the trace. Prints every sample, the median and the worst.
The time includes starting xdotool, so it is a little above what the user sees.

Usage: bench/activation/shortcut_latency.py [BUILD_DIR] [PRESSES]
Runs itself under xvfb-run when there is no DISPLAY.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def wait_until(check, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if check():
            return True
        time.sleep(0.02)
    return check()


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    presses = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -noreset",
                               sys.executable, os.path.abspath(__file__), build, str(presses)])
    orvik = os.path.join(build, "orvik")
    msg = os.path.join(build, "orvik-msg")
    for program in (orvik, msg):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is not built")

    home = tempfile.mkdtemp(prefix="orvik-bench-")
    env = dict(os.environ)
    for name, sub in (("HOME", ""), ("XDG_CONFIG_HOME", ".config"),
                      ("XDG_DATA_HOME", ".local/share"), ("XDG_CACHE_HOME", ".cache"),
                      ("XDG_RUNTIME_DIR", "run")):
        path = os.path.join(home, sub)
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[name] = path
    # The online service is pointed at a closed local port: the figures are the program's own.
    with open(os.path.join(home, ".config", "orvik.conf"), "w") as f:
        f.write("ServiceHost=127.0.0.1:9\n")
    trace = os.path.join(home, "trace.txt")
    env["ORVIK_TRACE"] = trace

    def quiet(args, **kw):
        return subprocess.run(args, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, **kw)

    def pages_of(word):
        try:
            with open(trace, encoding="utf-8", errors="replace") as f:
                return sum(1 for line in f if line.rstrip("\n") == "=== " + word)
        except FileNotFoundError:
            return 0

    program = subprocess.Popen([orvik, "-quiet"], env=env, stdout=subprocess.DEVNULL)
    entry = None
    try:
        if not wait_until(lambda: quiet([msg, "40007"]).returncode == 0, 30):
            sys.exit("orvik did not come up")
        entry = subprocess.Popen(["zenity", "--entry", "--title=orvik-bench-entry",
                                  "--entry-text=hello"], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = []

        def find_window():
            out = quiet(["xdotool", "search", "--onlyvisible", "--name", "orvik-bench-entry"])
            window[:] = out.stdout.decode().split()
            return bool(window)

        if not wait_until(find_window, 20):
            sys.exit("the zenity entry did not appear")
        time.sleep(0.5)
        quiet(["xdotool", "windowfocus", "--sync", window[0]])
        # The first translation creates the main window; it is not what is measured.
        quiet(["xdotool", "key", "ctrl+alt+z"])
        if not wait_until(lambda: pages_of("hello") >= 1, 20):
            sys.exit("the shortcut showed no translation")
        time.sleep(1.5)

        samples = []
        for _ in range(presses):
            before = pages_of("hello")
            # The selection may have been lost to the main window: select the word again.
            quiet(["xdotool", "windowfocus", "--sync", window[0]])
            quiet(["xdotool", "key", "--window", window[0], "ctrl+a"])
            time.sleep(0.2)
            start = time.monotonic()
            quiet(["xdotool", "key", "ctrl+alt+z"])
            while pages_of("hello") <= before:
                if time.monotonic() - start > 10:
                    sys.exit("a press showed no translation within 10 s")
                time.sleep(0.001)
            samples.append((time.monotonic() - start) * 1000)
            # The capture lasts 300 ms and the restore starts a 1 s quiet period.
            time.sleep(1.5)
    finally:
        if entry:
            entry.kill()
        quiet([msg, "exit"])
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
        shutil.rmtree(home, ignore_errors=True)

    print("shortcut to translation page, ms:", " ".join(f"{s:.1f}" for s in samples))
    print(f"presses: {len(samples)}  median: {statistics.median(samples):.1f} ms  "
          f"worst: {max(samples):.1f} ms  best: {min(samples):.1f} ms")


if __name__ == "__main__":
    main()
