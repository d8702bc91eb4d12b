// SPDX-License-Identifier: GPL-3.0-or-later
// A session bus of the test's own, with no services to start on demand (so no real desktop
// portal answers), and on it, when asked, the stand-in for the portal's global shortcuts
// (fake_shortcuts_portal.py).
#pragma once

#include <memory>
#include <string>

#include "child_process.h"
#include "temp_dir.h"

class FakePortalBus {
  public:
    // Starts the bus; Address() is empty when dbus-daemon could not start.
    FakePortalBus();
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
    // Whether the programs these need are installed.
    static bool Available(std::string* missing);

  private:
    TempDir m_dir;
    ChildProcess m_daemon;
    ChildProcess m_portal;
    std::string m_address;
};
