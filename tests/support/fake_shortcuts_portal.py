#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in for the desktop portal's global shortcuts on a private session bus.

usage: fake_shortcuts_portal.py MODE LOG [PRESS_FIFO]
MODE   bind          answers like a portal that binds what it is asked to
       refuse        the user dismisses the binding dialog (Response code 1)
       other-handle  an old portal: its request objects are not at the token's path
       no-shortcuts  owns the portal's name but has no GlobalShortcuts interface
LOG    each call, one JSON object a line: {"call": NAME, ...}

PRESS_FIFO, when given, is a FIFO it creates and reads: each line is a shortcut id to press, as
with Press(id, true), without a D-Bus client's start in between (for timing).

Prints "ready" once it owns org.freedesktop.portal.Desktop. The test presses the shortcut by
calling org.orvik.test.FakePortal.Press(shortcut_id, own_session) on it, which emits Activated
as the portal does for a key press.
"""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"
TEST = "org.orvik.test.FakePortal"

mode, log_path = sys.argv[1], sys.argv[2]
log = open(log_path, "a", buffering=1)


def record(call, **details):
    log.write(json.dumps(dict(call=call, **details)) + "\n")


def plain(value):
    """dbus-python values as plain JSON ones."""
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, (dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, (dbus.UInt32, dbus.Int32, dbus.UInt64, dbus.Int64, dbus.Byte)):
        return int(value)
    if isinstance(value, dbus.Boolean):
        return bool(value)
    return value


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, code, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path, sessions):
        super().__init__(bus, path)
        self.path = path
        self.sessions = sessions

    @dbus.service.method(SESSION, in_signature="", out_signature="")
    def Close(self):
        record("Close", session=self.path)
        self.sessions.pop(self.path, None)
        self.remove_from_connection()


def request_path(sender, token):
    if mode == "other-handle":
        token = "unexpected_" + token
    return "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), token)


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.sessions = {}

    def answer(self, sender, token, code, results):
        request = Request(self.bus, request_path(sender, token))

        def respond():
            request.Response(dbus.UInt32(code), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False

        # As a portal does: the reply first, the Response later.
        GLib.timeout_add(20, respond)
        return dbus.ObjectPath(request.__dbus_object_path__)

    @dbus.service.method("org.freedesktop.host.portal.Registry", in_signature="sa{sv}",
                         out_signature="")
    def Register(self, app_id, options):
        record("Register", app_id=str(app_id))

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        record("Get", interface=interface, name=name)
        if interface == SHORTCUTS and name == "version" and mode != "no-shortcuts":
            return dbus.UInt32(2, variant_level=1)
        raise dbus.exceptions.DBusException(
            "No such interface or property", name="org.freedesktop.DBus.Error.InvalidArgs")

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender):
        record("CreateSession", options=plain(options))
        session = "%s/session/%s/%s" % (PATH, sender[1:].replace(".", "_"),
                                        options["session_handle_token"])
        self.sessions[session] = Session(self.bus, session, self.sessions)
        return self.answer(sender, options["handle_token"], 0,
                           {"session_handle": dbus.String(session)})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent_window, options, sender):
        record("BindShortcuts", session=str(session), shortcuts=plain(shortcuts),
               parent_window=str(parent_window), options=plain(options))
        if mode == "refuse":
            return self.answer(sender, options["handle_token"], 1, {})
        bound = [(sid, {"description": props.get("description", ""),
                        "trigger_description": "Press " + props.get("preferred_trigger", "?")})
                 for sid, props in shortcuts]
        return self.answer(sender, options["handle_token"], 0,
                           {"shortcuts": dbus.Array(bound, signature="(sa{sv})")})

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.method(TEST, in_signature="sb", out_signature="")
    def Press(self, shortcut_id, own_session):
        """Activated for shortcut_id in every open session, or in a session nobody here made."""
        record("Press", shortcut=str(shortcut_id), own_session=bool(own_session))
        sessions = list(self.sessions) if own_session else [PATH + "/session/someone/else"]
        for session in sessions:
            self.Activated(dbus.ObjectPath(session), shortcut_id, dbus.UInt64(1),
                           dbus.Dictionary({}, signature="sv"))


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName(PORTAL, bus)
portal = Portal(bus)
if len(sys.argv) > 3:
    import os
    fifo = sys.argv[3]
    if not os.path.exists(fifo):
        os.mkfifo(fifo, 0o600)
    presses = os.fdopen(os.open(fifo, os.O_RDWR | os.O_NONBLOCK), "r")

    def pressed(source, condition):
        for line in presses.read().splitlines():
            if line.strip():
                portal.Press(line.strip(), True)
        return True

    GLib.io_add_watch(presses, GLib.IO_IN, pressed)
print("ready", flush=True)
GLib.MainLoop().run()
