// SPDX-License-Identifier: GPL-3.0-or-later
// A session bus of the test's own, with no services to start on demand (so no real desktop
// portal answers), and on it, when asked, the stand-in for the portal's global shortcuts
// (fake_shortcuts_portal.py).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_dir.h"

class FakePortalBus {
  public:
    // Where the bus and the portal run: a session of the test's own (the Wayland lab's) names
    // the folder for their socket and files, and the command that runs a program in it (put
    // before each program's own).
    struct Session {
        std::string dir;
        std::vector<std::string> runner;
    };

    // Starts the bus, in the test's own process tree with its files in a folder of its own, or
    // in the session; Address() is empty when dbus-daemon could not start.
    FakePortalBus();
    explicit FakePortalBus(Session session);
    ~FakePortalBus();
    FakePortalBus(const FakePortalBus&) = delete;
    FakePortalBus& operator=(const FakePortalBus&) = delete;

    const std::string& Address() const { return m_address; }
    // Starts the fake portal in one of its modes ("bind", "refuse", "other-handle",
    // "no-shortcuts"); false when it did not come up.
    bool StartPortal(const std::string& mode);
    // What the fake portal was asked so far: one JSON object a line.
    std::string Calls() const;
    // The portal emits Activated for the shortcut id in every session it has open, or with
    // ownSession false in a session that no client here made. False when the call failed.
    bool Press(const std::string& shortcutId, bool ownSession = true);
    // What dbus-daemon said on its standard error.
    std::string BusLog() const;
    // Whether the programs these need are installed.
    static bool Available(std::string* missing);

  private:
    void StartBus();
    std::string File(const std::string& name) const;
    // The program's arguments, run in the session.
    std::vector<std::string> InSession(std::vector<std::string> args) const;

    std::unique_ptr<TempDir> m_ownDir;
    Session m_session;
    ChildProcess m_daemon;
    ChildProcess m_portal;
    std::string m_address;
};
