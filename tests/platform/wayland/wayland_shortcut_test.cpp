// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcut of the Wayland platform: the X11 grab (a recording platform stands in for the X11
// side) and, where the desktop's portal offers global shortcuts, the portal too (a stand-in
// portal on a private session bus).
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "fake_portal_bus.h"
#include "platform/platform.h"
#include "scoped_env.h"
#include "wayland/data_control.h"  // what the platform owns, to destroy it
#include "wayland/wayland_platform.h"

namespace {

const int kShortcutId = 7;

bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(1000);
    }
    return true;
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
        auto owned = std::make_unique<FakePlatform>();
        FakePlatform& x11 = *owned;
        WaylandPlatform platform(std::move(owned), nullptr);
        std::vector<int> presses;
        platform.SetShortcutHandler([&](int id) { presses.push_back(id); });
        ASSERT_TRUE(platform.RegisterShortcut(kShortcutId, ShortcutControl | ShortcutAlt, 'Z'));

        // The X11 grab, for X11 windows, in every case.
        ASSERT_EQ(x11.shortcuts.count(kShortcutId), 1u);
        EXPECT_EQ(x11.shortcuts[kShortcutId].letter, 'Z');
        ASSERT_TRUE(x11.PressShortcut(kShortcutId));
        EXPECT_EQ(presses, std::vector<int>{kShortcutId});

        if (c.portalBinds) {
            ASSERT_TRUE(PumpUntil([&] {
                return bus.Calls().find("\"preferred_trigger\": \"CTRL+ALT+z\"") !=
                       std::string::npos;
            })) << bus.Calls();
            // Until the binding's answer arrives, Activated is not this program's yet.
            PumpUntil([] { return false; }, 300);
            ASSERT_TRUE(bus.Press("translate-selection"));
            EXPECT_TRUE(PumpUntil([&] { return presses.size() == 2; })) << bus.Calls();
            EXPECT_EQ(presses.back(), kShortcutId);

            platform.UnregisterShortcut(kShortcutId);
            EXPECT_EQ(x11.shortcuts.count(kShortcutId), 0u);
            EXPECT_TRUE(PumpUntil([&] {
                return bus.Calls().find("\"call\": \"Close\"") != std::string::npos;
            })) << bus.Calls();
        } else {
            PumpUntil([] { return false; }, 500);
            if (c.portal) bus.Press("translate-selection");
            PumpUntil([] { return false; }, 200);
            EXPECT_EQ(presses.size(), 1u);
            EXPECT_EQ(bus.Calls().find("BindShortcuts"), std::string::npos) << bus.Calls();
        }
    }
}

}  // namespace
