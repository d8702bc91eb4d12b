// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcut of the Wayland platform: the X11 grab, pressed on the X server (Xvfb), and, where
// the desktop's portal offers global shortcuts, the portal too (a stand-in portal on a private
// session bus).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "fake_portal_bus.h"
#include "gui_test.h"
#include "platform/platform.h"
#include "scoped_env.h"
#include "wayland/data_control.h"  // what the platform owns, to destroy it
#include "wayland/wayland_platform.h"

namespace {

const int kShortcutId = 7;

// The shortcut's key as a user presses it, through the X server.
void PressOnX() {
    ASSERT_EQ(RunToEnd({"xdotool", "key", "ctrl+alt+z"}), 0);
}

TEST(WaylandShortcut, TheX11GrabStaysAndThePortalIsUsedWhenPresent) {
    std::string missing;
    if (!FakePortalBus::Available(&missing)) GTEST_SKIP() << "needs " << missing;
    struct Case {
        const char* name;
        const char* portal;  // the stand-in portal's mode; nullptr for none on the bus
        bool portalBinds;
    };
    const Case cases[] = {
        {"no portal on the session bus", nullptr, false},
        {"a portal without global shortcuts", "no-shortcuts", false},
        {"a portal that binds the key", "bind", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePortalBus bus;
        ASSERT_FALSE(bus.Address().empty());
        ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
        if (c.portal) {
            ASSERT_TRUE(bus.StartPortal(c.portal));
        }
        WaylandPlatform platform(nullptr);
        std::vector<int> presses;
        platform.SetShortcutHandler([&](int id) { presses.push_back(id); });
        ASSERT_TRUE(platform.RegisterShortcut(kShortcutId, ShortcutControl | ShortcutAlt, 'Z'));

        // The X11 grab, for X11 windows, in every case.
        PressOnX();
        ASSERT_TRUE(PumpEventsUntil([&] { return !presses.empty(); }));
        EXPECT_EQ(presses, std::vector<int>{kShortcutId});

        if (c.portalBinds) {
            ASSERT_TRUE(PumpEventsUntil([&] {
                return bus.Calls().find("\"preferred_trigger\": \"CTRL+ALT+z\"") !=
                       std::string::npos;
            })) << bus.Calls();
            // Until the binding's answer arrives, Activated is not this program's yet.
            PumpEventsFor(300);
            ASSERT_TRUE(bus.Press("translate-selection"));
            EXPECT_TRUE(PumpEventsUntil([&] { return presses.size() == 2; })) << bus.Calls();
            EXPECT_EQ(presses.back(), kShortcutId);

            platform.UnregisterShortcut(kShortcutId);
            // The grab is let go: the key on the X server reaches the program no more.
            PressOnX();
            PumpEventsFor(300);
            EXPECT_EQ(presses.size(), 2u);
            EXPECT_TRUE(PumpEventsUntil([&] {
                return bus.Calls().find("\"call\": \"Close\"") != std::string::npos;
            })) << bus.Calls();
        } else {
            PumpEventsFor(500);
            if (c.portal) bus.Press("translate-selection");
            PumpEventsFor(200);
            EXPECT_EQ(presses.size(), 1u);
            EXPECT_EQ(bus.Calls().find("BindShortcuts"), std::string::npos) << bus.Calls();
        }
    }
}

}  // namespace
