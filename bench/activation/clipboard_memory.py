#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What keeping a large clipboard across a capture costs orvik: memory and the window's answers.

  bench/activation/clipboard_memory.py BUILD [MEGABYTES] [--program NAME]

xclip holds MEGABYTES (default 125) of text on the clipboard, which it sends in pieces (INCR). A
Tk text field holds "hello" selected without offering it as PRIMARY, so the shortcut has to copy
it and orvik keeps the clipboard across the copy. While orvik takes the text in and puts it
back, and while xclip then pastes it back whole, a probe pings orvik's main window every 20 ms
with _NET_WM_PING, which the toolkit answers from the GUI thread, and times each answer.

Prints orvik's resident memory before the press, its peak from the press until the paste has
ended (the kernel's high-water mark, reset at the press), its memory afterwards, the slowest
answer to a ping in each phase, and whether the paste gave back the same bytes.

Runs itself under xvfb-run when there is no DISPLAY. Needs xclip, xdotool, wish and python3-xlib
(scripts/install-bench-deps.sh).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display as xdisplay
from Xlib.protocol import event as xevent


def rss_kib(pid, field="VmRSS:"):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field):
                return int(line.split()[1])
    return 0


def wait_until(check, timeout, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if check():
            return True
        time.sleep(step)
    return check()


class Pinger(threading.Thread):
    """Pings a window with _NET_WM_PING and records how long each answer takes, per phase."""

    def __init__(self, window_id):
        super().__init__(daemon=True)
        self.d = xdisplay.Display()
        self.root = self.d.screen().root
        # The toolkit sends the answer to the root window, for whoever watches its children.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.window = self.d.create_resource_object("window", window_id)
        self.protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.ping = self.d.intern_atom("_NET_WM_PING")
        self.phase = "idle"
        self.worst = {}
        self.unanswered = 0
        self.stop = False

    def run(self):
        stamp = 1
        while not self.stop:
            stamp += 1
            sent = time.monotonic()
            message = xevent.ClientMessage(
                window=self.window, client_type=self.protocols,
                data=(32, [self.ping, stamp, self.window.id, 0, 0]))
            self.window.send_event(message, event_mask=0)
            self.d.flush()
            answered = False
            while not answered and time.monotonic() - sent < 30:
                if self.d.pending_events() == 0:
                    time.sleep(0.001)
                    continue
                e = self.d.next_event()
                if (e.type == X.ClientMessage and e.client_type == self.protocols
                        and e.data[1][1] == stamp):
                    answered = True
            took = (time.monotonic() - sent) * 1000
            if not answered:
                self.unanswered += 1
            self.worst[self.phase] = max(self.worst.get(self.phase, 0.0), took)
            time.sleep(0.02)


def main():
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-n", "1500", "-s", "-screen 0 1280x1024x24",
                               sys.executable] + sys.argv)
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    build = os.path.abspath(args[0] if args else "build")
    megabytes = int(args[1]) if len(args) > 1 else 125
    program = "orvik"
    if "--program" in sys.argv:
        program = sys.argv[sys.argv.index("--program") + 1]

    home = tempfile.mkdtemp(prefix="orvik-clipbench-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config",
               XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
               XDG_RUNTIME_DIR=home + "/run")
    for sub in (".config", ".local/share", ".cache", "run"):
        os.makedirs(os.path.join(home, sub), mode=0o700, exist_ok=True)
    with open(home + "/.config/orvik.conf", "w") as conf:
        conf.write("ServiceHost=127.0.0.1:9\n")
    children = []
    try:
        log = open(home + "/orvik.out", "w")
        orvik = subprocess.Popen([os.path.join(build, program), "-quiet"], env=env,
                                 stdout=log, stderr=subprocess.STDOUT)
        children.append(orvik)
        msg = os.path.join(build, "orvik-msg")
        if not wait_until(lambda: subprocess.call([msg, "40007"], env=env,
                                                  stdout=subprocess.DEVNULL,
                                                  stderr=subprocess.DEVNULL) == 0, 20):
            sys.exit("orvik did not come up: " + open(home + "/orvik.out").read())
        time.sleep(1.5)  # past the start-up quiet time of the clipboard watch

        ready = home + "/ready"
        with open(home + "/holder.tcl", "w") as script:
            script.write("event add <<Copy>> <Control-Key-Insert>\n"
                         "wm geometry . 300x80+0+0\n"
                         "text .t -width 30 -height 2 -exportselection 0\n"
                         "pack .t\n"
                         ".t insert end \"hello world\"\n"
                         ".t tag add sel 1.0 1.5\n"
                         "update\nfocus -force .t\nupdate\n"
                         "close [open [lindex $argv 0] w]\n")
        children.append(subprocess.Popen(["wish", home + "/holder.tcl", ready]))
        if not wait_until(lambda: os.path.exists(ready), 10):
            sys.exit("wish did not start")
        time.sleep(0.3)

        # A first press shows the main window, which the probe pings.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"small", check=True)
        subprocess.run(["xdotool", "key", "ctrl+alt+z"], check=True)
        windows = []

        def main_window():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                  str(orvik.pid)], capture_output=True, text=True).stdout
            windows[:] = out.split()
            return bool(windows)

        if not wait_until(main_window, 15):
            sys.exit("orvik showed no window")
        time.sleep(2)

        text = home + "/large.txt"
        line = b"the quick brown fox jumps over the lazy dog 0123456789\n"
        with open(text, "wb") as out:
            size = megabytes * 1000 * 1000
            whole, rest = divmod(size, len(line))
            out.write(line * whole + line[:rest])
        size = os.path.getsize(text)
        subprocess.run(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-i", text],
                       check=True)
        owners = []

        def watch_owners():
            # Its own connection, asking often: the text field holds the clipboard only briefly.
            d = xdisplay.Display()
            clipboard = d.intern_atom("CLIPBOARD")
            while not watch_stop:
                owner = d.get_selection_owner(clipboard)
                owner = owner.id if hasattr(owner, "id") else owner
                if owner and (not owners or owners[-1] != owner):
                    owners.append(owner)
                time.sleep(0.001)

        watch_stop = False
        watcher = threading.Thread(target=watch_owners, daemon=True)
        watcher.start()
        wait_until(lambda: len(owners) >= 1, 10)

        pinger = Pinger(int(windows[0]))
        pinger.start()
        time.sleep(0.5)
        before = rss_kib(orvik.pid)
        with open(f"/proc/{orvik.pid}/clear_refs", "w") as refs:
            refs.write("5")  # the high-water mark starts again from here
        pinger.phase = "capture and restore"
        pressed = time.monotonic()
        subprocess.run(["xdotool", "key", "ctrl+alt+z"], check=True)
        # xclip's, then the text field's copy, then orvik's own once the text is back.
        restored = wait_until(lambda: len(owners) >= 3, 120, step=0.01)
        restore_s = time.monotonic() - pressed
        after_restore = rss_kib(orvik.pid)
        pinger.phase = "paste of the whole"
        pasted = subprocess.run(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-o"],
                                capture_output=True, timeout=300).stdout
        pinger.phase = "after"
        time.sleep(1)
        pinger.stop = True
        pinger.join()
        watch_stop = True
        peak = rss_kib(orvik.pid, "VmHWM:")
        with open(text, "rb") as original:
            same = pasted == original.read()

        mib = 1024.0
        print(f"program            {program} ({build})")
        print(f"clipboard text     {size / 1e6:.1f} MB ({size / 1048576:.1f} MiB), sent by xclip in pieces")
        print(f"restored           {'yes' if restored else 'NO'} after {restore_s:.2f} s")
        print(f"pasted back        {len(pasted)} bytes, {'the same' if same else 'DIFFERENT'}")
        print(f"RSS before press   {before / mib:.1f} MiB")
        print(f"peak RSS           {peak / mib:.1f} MiB (+{(peak - before) / mib:.1f} MiB, "
              f"{(peak - before) * 1024 / size:.2f} x the text)")
        print(f"RSS after restore  {after_restore / mib:.1f} MiB")
        print(f"RSS at the end     {rss_kib(orvik.pid) / mib:.1f} MiB")
        for phase in ("capture and restore", "paste of the whole", "after"):
            print(f"slowest ping answer, {phase}: {pinger.worst.get(phase, 0):.1f} ms")
        print(f"pings unanswered   {pinger.unanswered}")
    finally:
        for child in reversed(children):
            child.terminate()
            try:
                child.wait(5)
            except subprocess.TimeoutExpired:
                child.kill()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
