#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A GTK entry that holds a selected word, for the shortcut benchmark.

Reads commands on standard input, one a line, and answers each on standard output:
  select WORD   puts WORD in the entry and selects it (GTK then offers it as PRIMARY)
  quit
At start it prints "ready XID" with the X window id of its top-level window.

Arguments: X Y [private]. With "private" the word is held in a text view that does not offer
its selection as PRIMARY (as some programs do): a shortcut then has to copy it with Ctrl+Insert.
"""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11, GLib, Gtk  # noqa: E402,F401


def main():
    window = Gtk.Window(title="orvik-bench-holder")
    window.set_default_size(260, 40)
    window.move(int(sys.argv[1]) if len(sys.argv) > 1 else 20,
                int(sys.argv[2]) if len(sys.argv) > 2 else 20)
    private = len(sys.argv) > 3 and sys.argv[3] == "private"
    if private:
        view = Gtk.TextView()
        buffer = view.get_buffer()
        window.add(view)
    else:
        entry = Gtk.Entry()
        window.add(entry)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    if private:
        # The view puts the buffer on PRIMARY when it is realized: taken off again here.
        buffer.remove_selection_clipboard(view.get_clipboard(Gdk.SELECTION_PRIMARY))

    def reply(text):
        sys.stdout.write(text + "\n")
        sys.stdout.flush()

    def on_input(source, condition):
        line = sys.stdin.readline()
        if not line or line.strip() == "quit":
            Gtk.main_quit()
            return False
        command, _, argument = line.rstrip("\n").partition(" ")
        if command == "select" and private:
            buffer.set_text(argument)
            view.grab_focus()
            buffer.select_range(buffer.get_start_iter(), buffer.get_end_iter())
            reply("ok")
        elif command == "select":
            entry.set_text(argument)
            entry.grab_focus()
            entry.select_region(0, -1)
            reply("ok")
        else:
            reply("error unknown command")
        return True

    def announce():
        reply(f"ready {window.get_window().get_xid()}")
        return False

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
    GLib.idle_add(announce)
    Gtk.main()


if __name__ == "__main__":
    main()
