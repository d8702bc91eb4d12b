// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_portal_bus.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The stand-in needs the system's Python with its D-Bus and GObject modules, whatever python3
// comes first on PATH.
const char kPython[] = "/usr/bin/python3";

std::string Fixture() {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/support/fake_shortcuts_portal.py";
}

}  // namespace

FakePortalBus::FakePortalBus() {
    std::string config = std::string(m_dir.File("bus.conf").utf8_str());
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type>\n"
           "<listen>unix:path="
        << m_dir.Utf8Path()
        << "/bus</listen>\n"
           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>\n"
           "</busconfig>\n";
    // Its complaints (it cannot raise its file limit in a container) go to a file of their own.
    m_address = m_daemon.StartAndReadFirstLine(
        {"sh", "-c", "exec dbus-daemon --nofork --print-address --config-file=\"$0\" 2>\"$1\"",
         config, std::string(m_dir.File("bus.log").utf8_str())});
}

FakePortalBus::~FakePortalBus() {
    m_portal.Stop();
    m_daemon.Stop();
}

bool FakePortalBus::StartPortal(const std::string& mode) {
    if (m_address.empty()) return false;
    std::string log = std::string(m_dir.File("calls.log").utf8_str());
    return m_portal.StartAndReadFirstLine({"env", "DBUS_SESSION_BUS_ADDRESS=" + m_address, kPython,
                                           Fixture(), mode, log}) == "ready";
}

std::string FakePortalBus::Calls() const {
    std::ifstream in(std::string(m_dir.File("calls.log").utf8_str()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FakePortalBus::Press(const std::string& shortcutId, bool ownSession) {
    // --print-reply waits for the answer, which the portal sends after the signal.
    return RunToEnd({"dbus-send", "--bus=" + m_address, "--print-reply",
                     "--dest=org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                     "org.orvik.test.FakePortal.Press", "string:" + shortcutId,
                     std::string("boolean:") + (ownSession ? "true" : "false")},
                    {}, nullptr, 10000) == 0;
}

bool FakePortalBus::Available(std::string* missing) {
    if (!OnPath("dbus-daemon") || !OnPath("dbus-send")) {
        *missing = "dbus-daemon and dbus-send (package dbus)";
        return false;
    }
    if (RunToEnd({kPython, "-c", "import dbus, gi"}, {}, nullptr, 10000) != 0) {
        *missing = "the system Python's dbus and gi modules (python3-dbus, python3-gi)";
        return false;
    }
    return true;
}
