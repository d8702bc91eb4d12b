#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Shortcut key to painted translation: orvik against goldendict's Ctrl+C Ctrl+C popup.

One run, alternating case by case, on the same FreeDict English-Bulgarian data:
  orvik, window closed   the window is closed (WM_DELETE_WINDOW, as the x button) before the press
  orvik, window open     the window still shows the previous word
  goldendict             its scan popup, hidden before the press, shown by Ctrl+C Ctrl+C
  orvik, window open, picture on the clipboard
  orvik, copy path       the word is held where its selection is not on offer as PRIMARY, so orvik
                         copies it with Ctrl+Insert and gives the clipboard back (text, picture)
  PRIMARY read           a client reading the selected text from its GTK owner: the floor

Time 0 is taken just before the last key of the shortcut (Z of Ctrl+Alt+Z, the second C of
Ctrl+C Ctrl+C) is sent with XTest from this process, which then syncs with the server.
"Painted" is judged on the screen alone, the same way for both programs: in four warm-up
rounds the area that each case changes (inside the program's own windows) and every settled
picture of it are learned; a measured press polls that area with GetImage until its text part
(without the top rows: orvik's word box, goldendict's tool bar) shows a settled picture. A
sample whose screen did not settle to a learned picture is reported.

The word is held selected in a GTK entry (holder.py). Before each orvik press the clipboard
holds a text or a PNG picture (xclip); an XFixes watcher records when the clipboard's owner
changes (the copy arriving, then orvik giving the clipboard back) and afterwards the clipboard is
compared byte for byte with what was put there.

CPU per press is the program's user and system time (/proc/PID/stat, all threads) from just
before the press to 1.5 s after the picture settled, averaged over the presses of a case.

Usage: bench/activation/shortcut_latency.py [BUILD_DIR] [RUNS] [--wm openbox] [--raw FILE]
       [--dump DIR] [--display N]
Runs itself under xvfb-run on display N (default 173) when there is no DISPLAY; the raw samples
go to a new temporary directory unless --raw names a file. Needs scripts/install-bench-deps.sh.
"""
import argparse
import bisect
import csv
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from desktop_bench import (SCREEN, Desktop, cpu_ms, goldendict_home, now_ms,  # noqa: E402
                           orvik_home, run_under_xvfb, start_orvik, wait_until)

WORDS = ("hello", "house")
POINTER = (420, 420)
HOLDER_AT = (20, 20)
PRIVATE_HOLDER_AT = (20, 90)
CLIP_TEXT = "clipboard text kept: здравей, 123\n".encode()
MAX_AREA = 480 * 360
TOP_ROWS = 48

CASE_CLOSED = "orvik, window closed before"
CASE_OPEN = "orvik, window already open"
CASE_GD = "goldendict, Ctrl+C Ctrl+C popup"
CASE_OPEN_PNG = "orvik, window open, picture on clipboard"
CASE_PRIMARY = "PRIMARY read alone (GTK owner)"
CASE_COPY_TEXT = "orvik, copy path, text on clipboard"
CASE_COPY_PNG = "orvik, copy path, picture on clipboard"
CASE_COPY_LARGE = "orvik, copy path, large picture on clipboard"
# The word is held where its selection is not on offer as PRIMARY: orvik copies it.
COPY_CASES = (CASE_COPY_TEXT, CASE_COPY_PNG, CASE_COPY_LARGE)


class Screen(Desktop):
    """The X side: keys through XTest, screen grabs, windows by process, the clipboard owner."""

    def __init__(self):
        super().__init__()
        self.watch = display.Display()
        self.watch.xfixes_query_version()
        self.clipboard = self.watch.intern_atom("CLIPBOARD")
        self.watch.xfixes_select_selection_input(
            self.watch.screen().root, self.clipboard, 1)  # SetSelectionOwnerNotifyMask
        self.watch.sync()
        self.owner_events = []  # (client ms, server ms, owner)

    def keycode(self, name):
        return self.d.keysym_to_keycode(XK.string_to_keysym(name))

    def key(self, name, down):
        xtest.fake_input(self.d, X.KeyPress if down else X.KeyRelease, self.keycode(name))
        self.d.sync()

    def chord(self, modifiers, last):
        """Holds the modifiers, presses the last key and returns the time taken just before it."""
        for m in modifiers:
            self.key(m, True)
        t0 = now_ms()
        self.key(last, True)
        self.key(last, False)
        for m in reversed(modifiers):
            self.key(m, False)
        return t0

    def poll_owner(self):
        while self.watch.pending_events():
            e = self.watch.next_event()
            if hasattr(e, "owner") and getattr(e, "selection", None) == self.clipboard:
                self.owner_events.append((now_ms(), e.timestamp, e.owner.id if e.owner else 0))

    def grab(self, rect):
        x, y, w, h = rect
        return self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data

    def close(self, window):
        protocols = self.atom("WM_PROTOCOLS")
        message = xevent.ClientMessage(window=window, client_type=protocols,
                                       data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime,
                                                  0, 0, 0]))
        window.send_event(message)
        self.d.sync()

    def focus(self, xid):
        self.d.set_input_focus(self.d.create_resource_object("window", xid), X.RevertToParent,
                               X.CurrentTime)
        self.d.sync()

    def pointer(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.sync()


def changed_box(before, after, width, limit):
    """The bounding box of the pixels that differ inside limit=(x, y, w, h); None if none."""
    lx, ly, lw, lh = limit
    stride = width * 4
    top = bottom = None
    left, right = lw, -1
    for y in range(ly, ly + lh):
        a = before[y * stride + lx * 4:y * stride + (lx + lw) * 4]
        b = after[y * stride + lx * 4:y * stride + (lx + lw) * 4]
        if a == b:
            continue
        top = y if top is None else top
        bottom = y
        # First and last differing pixel by bisection on equal prefixes and suffixes.
        first = bisect.bisect_left(range(lw), True, key=lambda i: a[:(i + 1) * 4] != b[:(i + 1) * 4])
        last = lw - 1 - bisect.bisect_left(
            range(lw), True, key=lambda i: a[len(a) - (i + 1) * 4:] != b[len(b) - (i + 1) * 4:])
        left, right = min(left, first), max(right, last)
    if top is None:
        return None
    w, h = right - left + 1, bottom - top + 1
    if w * h > MAX_AREA:  # the text starts at the top: keep the upper part of a large area
        h = max(1, MAX_AREA // w)
    return (lx + left, top, w, h)


def text_area(picture, rect):
    """The translation's text: the changed area without its top rows, which hold orvik's word
    box and goldendict's tool bar, whose focus and selection change on their own time."""
    skip = min(TOP_ROWS, rect[3] - 1)
    return picture[skip * rect[2] * 4:]


def save_ppm(path, data, width, height):
    """Writes a grabbed BGRX picture as a PPM, for looking at what was matched."""
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
    with open(path, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (width, height) + bytes(rgb))


def union(rects):
    x0 = max(0, min(r[0] for r in rects))
    y0 = max(0, min(r[1] for r in rects))
    x1 = min(SCREEN[0], max(r[0] + r[2] for r in rects))
    y1 = min(SCREEN[1], max(r[1] + r[3] for r in rects))
    return (x0, y0, x1 - x0, y1 - y0)


class Bench:
    def __init__(self, args):
        self.args = args
        self.s = Screen()
        self.procs = []
        self.homes = []
        self.learned = {}  # (case, word) -> (rect, set of settled pictures)
        self.samples = []
        png_dir = tempfile.mkdtemp(prefix="orvik-bench-png-")
        self.homes.append(png_dir)
        self.png = os.path.join(png_dir, "picture.png")
        subprocess.run(["convert", "-size", "260x260", "xc:", "+noise", "Random", self.png],
                       check=True)
        with open(self.png, "rb") as f:
            self.png_bytes = f.read()
        # Several megabytes: its owner sends it in pieces (INCR), which must not hold up the copy.
        large = os.path.join(png_dir, "large.png")
        subprocess.run(["convert", "-size", "1400x1400", "xc:", "+noise", "Random", large],
                       check=True)
        with open(large, "rb") as f:
            self.large_bytes = f.read()

    def clip_data(self, kind):
        if kind == "text":
            return "UTF8_STRING", CLIP_TEXT
        return "image/png", self.large_bytes if kind == "large" else self.png_bytes

    # --- programs -------------------------------------------------------------------------
    def start(self):
        build = self.args.build
        self.msg = os.path.join(build, "orvik-msg")
        home, self.orvik_env = orvik_home("orvik-bench-")
        self.homes.append(home)
        self.orvik = start_orvik(build, self.orvik_env)
        self.procs.append(self.orvik)

        home, env = goldendict_home("goldendict-bench-")
        self.homes.append(home)
        self.gd = subprocess.Popen(["goldendict"], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.procs.append(self.gd)

        self.holder, self.holder_xid = self.start_holder(HOLDER_AT)
        self.private_holder, self.private_holder_xid = self.start_holder(PRIVATE_HOLDER_AT,
                                                                         "private")
        # goldendict builds its index on the first start. Its main window shows up, as there is
        # no tray; closing it would end goldendict, so it is moved out of the way, below the
        # area where the pop-ups and orvik's window appear.
        if not wait_until(lambda: self.s.windows_of(self.gd.pid), 30, 0.2):
            sys.exit("goldendict did not come up")
        time.sleep(2)
        for w in self.s.windows_of(self.gd.pid):
            w[0].configure(x=0, y=SCREEN[1] - 120)
        self.s.d.sync()
        time.sleep(1)

    def start_holder(self, at, *mode):
        holder = subprocess.Popen([sys.executable, os.path.join(HERE, "holder.py"),
                                   str(at[0]), str(at[1])] + list(mode),
                                  env=self.orvik_env, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        self.procs.append(holder)
        line = holder.stdout.readline().split()
        if not line or line[0] != "ready":
            sys.exit("the GTK holder did not come up")
        return holder, int(line[1])

    def prime(self):
        """The first press after orvik's start sometimes shows nothing: press until a window
        shows, and say how many presses it took."""
        for attempt in range(1, 4):
            self.select(WORDS[0])
            time.sleep(0.3)
            t0 = self.press(CASE_OPEN)
            if wait_until(lambda: self.s.windows_of(self.orvik.pid), 3, 0.005):
                print(f"first translation after orvik's start: press {attempt}, window after "
                      f"{now_ms() - t0:.0f} ms", flush=True)
                time.sleep(1.5)
                return
            time.sleep(1.5)
        sys.exit("three presses after orvik's start showed no window")

    def stop(self):
        for holder in (getattr(self, "holder", None), getattr(self, "private_holder", None)):
            if not holder or holder.poll() is not None:
                continue
            try:
                holder.stdin.write("quit\n")
                holder.stdin.flush()
            except OSError:
                pass
        if getattr(self, "msg", None):
            subprocess.run([self.msg, "exit"], env=self.orvik_env, capture_output=True)
        for p in self.procs:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
        for home in self.homes:
            shutil.rmtree(home, ignore_errors=True)

    # --- one press --------------------------------------------------------------------------
    def select(self, word, private=False):
        holder, xid = ((self.private_holder, self.private_holder_xid) if private
                       else (self.holder, self.holder_xid))
        holder.stdin.write(f"select {word}\n")
        holder.stdin.flush()
        holder.stdout.readline()
        self.s.focus(xid)
        self.s.pointer(*POINTER)

    def set_clipboard(self, kind):
        target, data = self.clip_data(kind)
        subprocess.run(["xclip", "-selection", "clipboard", "-i", "-t", target], input=data,
                       check=True)
        time.sleep(0.1)

    def clipboard_is(self, kind):
        target, data = self.clip_data(kind)
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", target],
                             capture_output=True, timeout=5)
        return out.returncode == 0 and out.stdout == data

    def close_orvik(self):
        for w in self.s.windows_of(self.orvik.pid):
            self.s.close(w[0])
        if not wait_until(lambda: not self.s.windows_of(self.orvik.pid), 5):
            sys.exit("orvik's window did not close")

    def popups(self):
        return [w for w in self.s.windows_of(self.gd.pid) if w[2] < SCREEN[1] - 120]

    def hide_popup(self):
        if not self.popups():
            return
        self.s.key("Escape", True)
        self.s.key("Escape", False)
        if not wait_until(lambda: not self.popups(), 3):
            sys.exit("goldendict's pop-up did not hide on Escape")

    def press(self, case):
        if case == CASE_GD:
            self.s.key("Control_L", True)
            self.s.key("c", True)
            self.s.key("c", False)
            time.sleep(0.08)  # a quick double tap
            t0 = now_ms()
            self.s.key("c", True)
            self.s.key("c", False)
            self.s.key("Control_L", False)
            return t0
        return self.s.chord(["Control_L", "Alt_L"], "z")

    def run(self, case, word, clip, learn):
        pid = self.gd.pid if case == CASE_GD else self.orvik.pid
        if case == CASE_GD:
            self.hide_popup()
        elif case == CASE_CLOSED:
            self.close_orvik()
        self.select(word, case in COPY_CASES)
        if clip:
            self.set_clipboard(clip)
        time.sleep(0.3)
        key = (case, word)
        if learn:
            before = self.s.grab((0, 0) + SCREEN)
            self.press(case)
            time.sleep(2.0)
            wins = self.popups() if case == CASE_GD else self.s.windows_of(pid)
            if not wins:
                sys.exit(f"{case}: no window showed up")
            after = self.s.grab((0, 0) + SCREEN)
            rect = changed_box(before, after, SCREEN[0], union([w[1:] for w in wins]))
            if rect is None:
                sys.exit(f"{case}: the press changed nothing on the screen")
            pictures = set()
            for _ in range(12):
                pictures.add(self.s.grab(rect))
                time.sleep(0.1)
            self.learned[key] = (rect, pictures, {text_area(p, rect) for p in pictures})
            self.after(case, clip)
            return None
        rect, pictures, texts = self.learned[key]
        self.s.poll_owner()
        self.s.owner_events.clear()
        start_picture = self.s.grab(rect)
        cpu_before = cpu_ms(pid)
        t0 = self.press(case)
        painted = first_change = whole = None
        grabs = 0
        while now_ms() - t0 < 5000:
            picture = self.s.grab(rect)
            t = now_ms()
            grabs += 1
            self.s.poll_owner()
            if first_change is None and picture != start_picture:
                first_change = t - t0
                first_picture = picture
            if painted is None and text_area(picture, rect) in texts:
                painted = t - t0
            if picture in pictures:
                whole = t - t0
                break
        settle_end = now_ms() + 1500
        while now_ms() < settle_end:
            self.s.poll_owner()
            time.sleep(0.002)
        # Everything the press cost the program, up to 1.5 s after it painted: the capture,
        # the lookup, the paint and whatever follows (the clipboard given back, timers).
        cpu = cpu_ms(pid) - cpu_before
        final = self.s.grab(rect)
        settled = final in pictures
        if painted is None:
            painted = whole
        if self.args.dump and first_change is not None:
            stem = os.path.join(self.args.dump, f"{len(self.samples):03d}-{case.split(',')[0]}-")
            for name, data in (("before", start_picture), ("first", first_picture),
                               ("final", final)):
                save_ppm(stem + name + ".ppm", data, rect[2], rect[3])
        sample = {"case": case, "word": word, "painted_ms": painted, "settled": settled,
                  "window_settled_ms": whole, "first_change_ms": first_change, "grabs": grabs, "clipboard": clip or "",
                  "cpu_ms": cpu}
        if not settled:
            sample["pixels_off"] = min(sum(1 for i in range(0, len(final), 4)
                                           if final[i:i + 4] != p[i:i + 4]) for p in pictures)
            sample["pictures"] = len(pictures)
        events = [e for e in self.s.owner_events if e[0] >= t0]
        if clip:
            sample["owner_changes"] = len(events)
            if len(events) >= 1:
                sample["copy_ms"] = events[0][0] - t0
            if len(events) >= 2:
                sample["back_ms"] = events[1][0] - t0
                sample["back_after_copy_server_ms"] = (events[1][1] - events[0][1]) & 0xFFFFFFFF
            sample["identical"] = self.clipboard_is(clip)
        self.after(case, clip)
        return sample

    def after(self, case, clip):
        if case == CASE_GD:
            self.hide_popup()
        time.sleep(0.3)

    def primary_read(self, word):
        self.select(word)
        time.sleep(0.2)
        d = display.Display()
        win = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        primary, utf8, prop = (d.intern_atom(n) for n in ("PRIMARY", "UTF8_STRING",
                                                          "ORVIK_BENCH"))
        d.sync()
        t0 = now_ms()
        win.convert_selection(primary, utf8, prop, X.CurrentTime)
        d.flush()
        while True:
            e = d.next_event()
            if e.type == X.SelectionNotify:
                break
        value = win.get_full_property(prop, X.AnyPropertyType)
        t = now_ms() - t0
        text = value.value.decode() if value and isinstance(value.value, bytes) else ""
        d.close()
        return {"case": CASE_PRIMARY, "word": word, "painted_ms": t, "settled": text == word,
                "grabs": 0, "clipboard": ""}

    def round(self, index, learn):
        gd_word = WORDS[index % 2]
        plan = [(CASE_CLOSED, WORDS[1], "text"), (CASE_OPEN, WORDS[0], "text"),
                (CASE_GD, gd_word, None), (CASE_OPEN_PNG, WORDS[1], "png"),
                (CASE_COPY_TEXT, WORDS[0], "text"), (CASE_COPY_PNG, WORDS[1], "png"),
                (CASE_COPY_LARGE, WORDS[0], "large")]
        for case, word, clip in plan:
            sample = self.run(case, word, clip, learn)
            if sample:
                sample["round"] = index
                self.samples.append(sample)
        if not learn:
            sample = self.primary_read(WORDS[index % 2])
            sample["round"] = index
            self.samples.append(sample)


def stats(values):
    return statistics.median(values), max(values), min(values)


def report(samples, raw, png_size):
    """png_size: the bytes of each picture kind ("png", "large")."""
    fields = ["round", "case", "word", "painted_ms", "window_settled_ms", "first_change_ms",
              "cpu_ms", "settled", "pixels_off",
              "pictures", "grabs", "clipboard",
              "owner_changes", "copy_ms", "back_ms", "back_after_copy_server_ms", "identical"]
    with open(raw, "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=fields)
        writer.writeheader()
        for s in samples:
            writer.writerow({k: (f"{v:.2f}" if isinstance(v, float) else v)
                             for k, v in s.items()})
    print("\nShortcut key to painted translation (ms)\n")
    print("| case | runs | median | worst | best | first change, median | whole area settled, "
          "median | CPU per press | not settled / no paint |")
    print("|---|---|---|---|---|---|---|---|---|")
    medians = {}
    for case in (CASE_OPEN, CASE_CLOSED, CASE_GD, CASE_OPEN_PNG, CASE_COPY_TEXT, CASE_COPY_PNG,
                 CASE_COPY_LARGE, CASE_PRIMARY):
        rows = [s for s in samples if s["case"] == case]
        good = [s["painted_ms"] for s in rows if s["painted_ms"] is not None and s["settled"]]
        bad = len(rows) - len(good)
        if not good:
            print(f"| {case} | {len(rows)} | - | - | - | - | - | - | {bad} |")
            continue
        med, worst, best = stats(good)
        medians[case] = med
        extra = []
        for field in ("first_change_ms", "window_settled_ms"):
            values = [s[field] for s in rows if s.get(field) is not None]
            extra.append(f"{statistics.median(values):.1f}" if values else "-")
        # The kernel counts CPU time in whole ticks: the mean over all presses, not a median.
        cpu = [s["cpu_ms"] for s in rows if s.get("cpu_ms") is not None]
        extra.append(f"{statistics.mean(cpu):.1f}" if cpu else "-")
        print(f"| {case} | {len(good)} | {med:.1f} | {worst:.1f} | {best:.1f} | {extra[0]} | "
              f"{extra[1]} | {extra[2]} | {bad} |")
    print("\nClipboard around orvik's capture (ms after the key press; back - copy from the "
          "server's own time stamps)\n")
    print("| case | on the clipboard | runs | copy arrives, median | given back, median | "
          "back - copy, median | back - copy, worst | byte-identical |")
    print("|---|---|---|---|---|---|---|---|")
    gaps = []
    for case, kind in ((CASE_OPEN, "text"), (CASE_CLOSED, "text"), (CASE_OPEN_PNG, "png"),
                       (CASE_COPY_TEXT, "text"), (CASE_COPY_PNG, "png"),
                       (CASE_COPY_LARGE, "large")):
        rows = [s for s in samples if s["case"] == case and s.get("clipboard") == kind]
        if not rows:
            continue
        copy = [s["copy_ms"] for s in rows if "copy_ms" in s]
        back = [s["back_ms"] for s in rows if "back_ms" in s]
        gap = [s["back_after_copy_server_ms"] for s in rows if "back_after_copy_server_ms" in s]
        if case in (CASE_COPY_TEXT, CASE_COPY_PNG):
            gaps += gap
        same = sum(1 for s in rows if s.get("identical"))

        def fmt(values, worst=False):
            if not values:
                return "-"
            return f"{(max(values) if worst else statistics.median(values)):.1f}"

        label = ("text (UTF8_STRING)" if kind == "text"
                 else f"PNG picture (image/png, {png_size[kind]} bytes)")
        print(f"| {case} | {label} | {len(rows)} | {fmt(copy)} | {fmt(back)} | {fmt(gap)} | "
              f"{fmt(gap, True)} | {same}/{len(rows)} |")
    print("\nTargets (reported, not asserted):")
    gd = medians.get(CASE_GD)
    for case, factor, text in ((CASE_OPEN, 0.5, "at most half goldendict's"),
                               (CASE_CLOSED, 1.0, "no more than goldendict's")):
        if gd and case in medians:
            ok = medians[case] <= factor * gd
            print(f"- {case}: median {medians[case]:.1f} ms, {text} ({factor * gd:.1f} ms): "
                  f"{'met' if ok else 'NOT met'}")
    if gaps:
        worst = max(gaps)
        print(f"- clipboard given back within 50 ms of the copy arriving (copy path, text and "
              f"the {png_size['png']}-byte picture; the large picture's own transfer takes "
              f"longer, see the table): median "
              f"{statistics.median(gaps):.1f} ms, worst {worst:.1f} ms: "
              f"{'met' if worst <= 50 else 'NOT met'}; byte-identical: see the table above")
    print(f"\nraw samples: {raw}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("runs", nargs="?", type=int, default=20)
    parser.add_argument("--wm", default="", help="a window manager to start first, e.g. openbox")
    parser.add_argument("--raw", default="", help="CSV file for the raw samples (default: in a "
                        "new temporary directory)")
    parser.add_argument("--display", type=int, default=173,
                        help="the private X display to start when DISPLAY is unset")
    parser.add_argument("--dump", default="", help="a directory for the pictures before the "
                        "press, at the first change and settled (PPM)")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    if args.dump:
        os.makedirs(args.dump, exist_ok=True)
    run_under_xvfb(args.display, __file__)
    for program in ("orvik", "orvik-msg"):
        if not os.access(os.path.join(args.build, program), os.X_OK):
            sys.exit(f"{args.build}/{program} is not built")
    for tool in ("goldendict", "xclip", "convert"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run scripts/install-bench-deps.sh")
    if not args.raw:
        args.raw = os.path.join(tempfile.mkdtemp(prefix="orvik-shortcut-"), "samples.csv")
    wm = None
    if args.wm:
        wm = subprocess.Popen([args.wm], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
    bench = Bench(args)
    try:
        bench.start()
        bench.prime()
        # The first lookups differ (history buttons, new windows): the last warm-up rounds are
        # the ones whose pictures are kept.
        for warm in range(4):
            bench.round(warm, learn=True)
        for index in range(args.runs):
            bench.round(index, learn=False)
            done = [s for s in bench.samples if s["round"] == index]
            print(f"round {index + 1}/{args.runs}: " + ", ".join(
                f"{s['case'].split(',')[0]} {s['painted_ms']:.1f}"
                if s["painted_ms"] is not None else f"{s['case']} -" for s in done), flush=True)
    finally:
        bench.stop()
        if wm:
            wm.terminate()
            wm.wait()
    print(f"\nwindow manager: {args.wm or 'none'}; screen {SCREEN[0]}x{SCREEN[1]}; load average "
          f"{os.getloadavg()[0]:.1f}")
    report(bench.samples, args.raw, {"png": len(bench.png_bytes), "large": len(bench.large_bytes)})


if __name__ == "__main__":
    main()
