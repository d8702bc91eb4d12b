// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_portal_bus.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// The stand-in needs the system's Python with its D-Bus and GObject modules, whatever python3
// comes first on PATH.
const char kPython[] = "/usr/bin/python3";

// With ORVIK_SOURCE_DIR unset the path starts at ".", so the tests then have to run from the top
// of the source tree.
std::string Fixture() {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/support/fake_shortcuts_portal.py";
}

// A file that cannot be opened gives an empty string, so a log nobody has written yet reads the
// same as an empty one.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

FakePortalBus::FakePortalBus() : m_ownDir(std::make_unique<TempDir>()) {
    // The runner stays empty here, so InSession hands back each command unchanged.
    m_session.dir = m_ownDir->Utf8Path();
    StartBus();
}

FakePortalBus::FakePortalBus(Session session) : m_session(std::move(session)) {
    StartBus();
}

// The portal is a client of the bus, so it is stopped first. m_ownDir is declared first and
// therefore destroyed last, after both processes are done with its files.
FakePortalBus::~FakePortalBus() {
    m_portal.Stop();
    m_daemon.Stop();
}

std::string FakePortalBus::File(const std::string& name) const {
    return m_session.dir + "/" + name;
}

// Puts the runner's words in front: runner {"a", "b"} with {"sh", "-c"} gives {"a", "b", "sh",
// "-c"}.
std::vector<std::string> FakePortalBus::InSession(std::vector<std::string> args) const {
    args.insert(args.begin(), m_session.runner.begin(), m_session.runner.end());
    return args;
}

// The shell gets the configuration and log paths as $0 and $1, so they need no escaping inside the
// script, and exec puts the daemon in the shell's own process. The first line it prints is the
// address that clients connect to.
void FakePortalBus::StartBus() {
    const std::string config = File("portal-bus.conf");
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before the daemon reads it.
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type>\n"
           "<listen>unix:path="
        << File("portal-bus")
        << "</listen>\n"
           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>\n"
           "</busconfig>\n";
    // Its complaints (it cannot raise its file limit in a container) go to a file of their own.
    m_address = m_daemon.StartAndReadFirstLine(InSession(
        {"sh", "-c", "exec dbus-daemon --nofork --print-address --config-file=\"$0\" 2>\"$1\"",
         config, File("portal-bus.log")}));
}

bool FakePortalBus::StartPortal(const std::string& mode) {
    if (m_address.empty()) return false;
    // env sits behind the runner, so the bus address is set inside the session for the portal
    // alone. Any first line other than "ready" counts as a failed start.
    return m_portal.StartAndReadFirstLine(
               InSession({"env", "DBUS_SESSION_BUS_ADDRESS=" + m_address, kPython, Fixture(), mode,
                          File("portal-calls.log")})) == "ready";
}

std::string FakePortalBus::Calls() const {
    return ReadAll(File("portal-calls.log"));
}

std::string FakePortalBus::BusLog() const {
    return ReadAll(File("portal-bus.log"));
}

bool FakePortalBus::Press(const std::string& shortcutId, bool ownSession) {
    // --print-reply waits for the answer, which the portal sends after the signal.
    return RunToEnd(InSession({"dbus-send", "--bus=" + m_address, "--print-reply",
                               "--dest=org.freedesktop.portal.Desktop",
                               "/org/freedesktop/portal/desktop", "org.orvik.test.FakePortal.Press",
                               "string:" + shortcutId,
                               std::string("boolean:") + (ownSession ? "true" : "false")}),
                    {}, nullptr, 10000) == 0;
}

// Stops at the first thing lacking and names it in *missing, which must not be null and is left
// alone on success.
bool FakePortalBus::Available(std::string* missing) {
    if (!OnPath("dbus-daemon") || !OnPath("dbus-send")) {
        *missing = "dbus-daemon and dbus-send (package dbus)";
        return false;
    }
    // Tried with the interpreter StartPortal uses, since modules of another python3 on PATH would
    // not help.
    if (RunToEnd({kPython, "-c", "import dbus, gi"}, {}, nullptr, 10000) != 0) {
        *missing = "the system Python's dbus and gi modules (python3-dbus, python3-gi)";
        return false;
    }
    return true;
}
