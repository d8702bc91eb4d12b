#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Key to translation painted on sway: orvik's own route against the peers' recipe.

usage (as root, after a build): bench/wayland/key_to_translation.py [BUILD_DIR] [RUNS]

In a headless sway session of the Wayland lab (tests/wayland/lab), a native GTK app has the
focus with "after" selected. In turn:
  binding Ctrl+Alt+o, pressed on a virtual keyboard, runs `orvik-msg translate-selection`: the
          running orvik reads the selection itself, through the compositor's data-control;
  portal  the desktop portal's Activated for orvik's shortcut (a stand-in portal on the
          session's bus, as GNOME 48 or KDE send it on the key; sway has no such portal), which
          the running orvik receives directly;
  recipe  Ctrl+Alt+p, pressed on the virtual keyboard, runs `orvik "$(wl-paste --primary --no-newline)"`, what Wayland users of
          other dictionary programs are told to bind: a wl-paste process reads the selection
          and a second start of the program hands the word over.
Each run times the key press (the keyboard's request written, or the portal told to send
Activated) to the page appearing in orvik's
page trace (ORVIK_TRACE, written when the display shows the page), and checks afterwards
whether the native app lost the focus or its selection. Prints the medians, the worst runs and
the focus and selection counts.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
KIT = os.path.join(REPO, "tests", "wayland", "lab")
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build"))
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 20
WORD = "after"
NOBODY = 65534


def sh(*args, check=True, timeout=60):
    out = subprocess.run(args, env=ENV, capture_output=True, text=True, timeout=timeout)
    if check and out.returncode != 0:
        sys.exit("%s failed: %s%s" % (" ".join(args), out.stdout, out.stderr))
    return out.stdout


def lab(*args, **kw):
    return sh(os.path.join(KIT, "lab-run.sh"), "sway", *args, **kw)


def lib(function, *args):
    return subprocess.run(["sh", "-c", 'cd "$0" && . ./lib.sh && "$@"', KIT, function, *args],
                          env=ENV, capture_output=True, text=True, timeout=30).returncode == 0


def wait_for(test, seconds):
    end = time.monotonic() + seconds
    while not test():
        if time.monotonic() > end:
            return False
        time.sleep(0.02)
    return True


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def pages():
    return read(TRACE).count("\n=== ") + read(TRACE).startswith("=== ")


def app_lines():
    return read(APP_LOG).count("\n")


def app_state_since(mark):
    lines = read(APP_LOG).splitlines()
    lost = any(" activated=False" in l for l in lines[mark:])
    selection = [l.split(" selection=", 1)[1] for l in lines if " selection=" in l]
    return lost, (selection[-1].strip("'") if selection else "")


def restore_app():
    """After a run that took the app's focus or selection: focus it and select the word again."""
    lib("app_do", APP_LOG, APP_CTL, "focus")
    lib("lab_input_serial", "sway", APP_LOG)
    lib("app_do", APP_LOG, APP_CTL, "select " + WORD)


def binding(name, keys, body):
    script = os.path.join(RUN, name + ".sh")
    with open(script, "w") as f:
        f.write("#!/bin/sh\n" + body + "\n")
    os.chmod(script, 0o755)
    lab("swaymsg", "bindsym %s exec %s" % (keys, script))


def main():
    if os.geteuid() != 0:
        sys.exit("run as root: the lab makes namespaces")
    for program in ("orvik", "orvik-msg", "tests/orvik-test-keyboard"):
        if not os.access(os.path.join(BUILD, program), os.X_OK):
            sys.exit("%s is not built in %s" % (program, BUILD))
    sh(os.path.join(KIT, "lab-start.sh"), "sway")
    try:
        run_bench()
    finally:
        for proc in (KEYBOARD, ORVIK, APP, PORTAL, BUS):
            if proc and proc.poll() is None:
                proc.terminate()
        sh(os.path.join(KIT, "lab-stop.sh"), "sway", check=False)


KEYBOARD = ORVIK = APP = PORTAL = BUS = None


def run_bench():
    global KEYBOARD, ORVIK, APP
    # The native app, focused, with the word selected.
    APP = subprocess.Popen([os.path.join(KIT, "lab-run.sh"), "sway", "python3",
                            os.path.join(KIT, "tools", "native_app.py"), "looked " + WORD,
                            APP_LOG, APP_CTL], env=ENV, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    if not wait_for(lambda: " activated=True" in read(APP_LOG), 30):
        sys.exit("the native app got no focus")
    restore_app()

    # A session bus with the stand-in portal, which sends Activated when told through a FIFO.
    global BUS, PORTAL
    bus = "unix:path=" + os.path.join(RUN, "portal-bus")
    BUS = subprocess.Popen([os.path.join(KIT, "lab-run.sh"), "sway", "dbus-daemon", "--session",
                            "--nofork", "--nopidfile", "--address=" + bus], env=ENV,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: os.path.exists(os.path.join(RUN, "portal-bus")), 10)
    portal_out = os.path.join(RUN, "portal.out")
    PORTAL = subprocess.Popen([os.path.join(KIT, "lab-run.sh"), "sway", "env",
                               "DBUS_SESSION_BUS_ADDRESS=" + bus, "/usr/bin/python3",
                               os.path.join(REPO, "tests", "support", "fake_shortcuts_portal.py"),
                               "bind", os.path.join(RUN, "portal.log"), PRESSES], env=ENV,
                              stdout=open(portal_out, "w"), stderr=subprocess.STDOUT)
    if not wait_for(lambda: read(portal_out).startswith("ready"), 15):
        sys.exit("the stand-in portal did not start: " + read(portal_out))

    # orvik, resident, with its page trace.
    lab("sh", "-c", 'mkdir -p "$HOME/.config/orvik" && echo ServiceHost=127.0.0.1:9 >"$HOME/.config/orvik/orvik.conf"')
    ORVIK = subprocess.Popen([os.path.join(KIT, "lab-run.sh"), "sway", "env", "ORVIK_TRACE=" + TRACE,
                              "DBUS_SESSION_BUS_ADDRESS=" + bus,
                              os.path.join(BUILD, "orvik"), "-quiet"], env=ENV,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    msg = os.path.join(BUILD, "orvik-msg")
    if not wait_for(lambda: os.path.exists(os.path.join(RUN, "orvik.remote")) and
                    subprocess.run([os.path.join(KIT, "lab-run.sh"), "sway", msg, "40007"],
                                   env=ENV, capture_output=True).returncode == 0, 30):
        sys.exit("orvik did not come up")
    time.sleep(1.5)

    binding("orvik", "Ctrl+Alt+o", "exec '%s' translate-selection" % msg)
    binding("recipe", "Ctrl+Alt+p",
            "exec '%s' \"$(wl-paste --primary --no-newline)\"" % os.path.join(BUILD, "orvik"))

    # One keyboard for the whole session, driven through a FIFO.
    fifo = os.path.join(RUN, "keyboard.in")
    out = os.path.join(RUN, "keyboard.out")
    os.mkfifo(fifo, 0o600)
    os.chown(fifo, NOBODY, NOBODY)
    keys = os.open(fifo, os.O_RDWR)
    KEYBOARD = subprocess.Popen([os.path.join(KIT, "lab-run.sh"), "sway", "sh", "-c",
                                 'exec "$0" <"$1" >"$2"',
                                 os.path.join(BUILD, "tests", "orvik-test-keyboard"), fifo, out],
                                env=ENV)
    if not wait_for(lambda: read(out) == "ready\n", 15):
        sys.exit("the virtual keyboard did not start: " + read(out))
    restore_app()

    if not wait_for(lambda: '"preferred_trigger"' in read(os.path.join(RUN, "portal.log")), 10):
        sys.exit("orvik did not bind its shortcut through the portal")
    time.sleep(0.5)
    presses = os.open(PRESSES, os.O_WRONLY)
    routes = {"binding": "press Ctrl+Alt+o\n", "portal": None, "recipe": "press Ctrl+Alt+p\n"}
    times = {name: [] for name in routes}
    focus_lost = {name: 0 for name in routes}
    selection_lost = {name: 0 for name in routes}
    missed = {name: 0 for name in routes}
    for run in range(RUNS * len(routes)):
        name = list(routes)[run % len(routes)]
        before = pages()
        mark = app_lines()
        time.sleep(0.3)
        start = time.monotonic()
        if routes[name]:
            os.write(keys, routes[name].encode())
        else:
            os.write(presses, b"translate-selection\n")
        if not wait_for(lambda: pages() > before, 10):
            missed[name] += 1
            continue
        times[name].append((time.monotonic() - start) * 1000)
        time.sleep(0.4)
        lost, selection = app_state_since(mark)
        primary = lab("timeout", "5", "wl-paste", "--primary", "--no-newline", check=False)
        focus_lost[name] += lost
        selection_lost[name] += selection != WORD or primary != WORD
        if lost or selection != WORD or primary != WORD:
            restore_app()
    os.close(keys)
    os.close(presses)

    print("key -> translation painted on sway 1.7 (headless, pixman), %d runs each, in turn" % RUNS)
    print("%-8s %8s %8s %8s %8s %12s %16s" % ("route", "median", "best", "worst", "missed",
                                           "focus lost", "selection lost"))
    for name in routes:
        t = times[name]
        print("%-8s %6.1fms %6.1fms %6.1fms %8d %12d %16d" % (
            name, statistics.median(t) if t else float("nan"), min(t) if t else float("nan"),
            max(t) if t else float("nan"), missed[name], focus_lost[name], selection_lost[name]))
    for name in ("binding", "portal"):
        if times[name] and times["recipe"]:
            print("recipe / %s (medians): %.1fx" % (name, statistics.median(times["recipe"]) /
                                                    statistics.median(times[name])))


LAB_DIR = tempfile.mkdtemp(prefix="orvik-bench-lab-")
os.chmod(LAB_DIR, 0o755)
ENV = dict(os.environ, LAB_DIR=LAB_DIR)
RUN = os.path.join(LAB_DIR, "sway")
TRACE = os.path.join(RUN, "trace.txt")
APP_LOG = os.path.join(RUN, "native.log")
APP_CTL = os.path.join(RUN, "native.ctl")
PRESSES = os.path.join(RUN, "portal.press")

if __name__ == "__main__":
    try:
        main()
    finally:
        shutil.rmtree(LAB_DIR, ignore_errors=True)
