// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcut through the desktop portal, against a stand-in portal on a private session bus:
// what the portal is asked for, what its answers make of the binding, and which presses reach
// the program.
#include "wayland/global_shortcuts_portal.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "fake_portal_bus.h"
#include "platform/platform.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace {

using State = GlobalShortcutsPortal::State;

// Runs the GLib main loop (the portal's answers come through it) until done or a few seconds.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(1000);
    }
    return true;
}

void PumpFor(int milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

class PortalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string missing;
        if (!FakePortalBus::Available(&missing)) GTEST_SKIP() << "needs " << missing;
        ASSERT_FALSE(m_bus.Address().empty()) << "dbus-daemon did not start";
        m_env.Set("DBUS_SESSION_BUS_ADDRESS", m_bus.Address().c_str());
    }

    // Starts the binding of Ctrl+Alt+Z and waits until it settles (bound or not).
    void StartAndSettle() {
        ASSERT_TRUE(m_portal.Start(
            GlobalShortcutsPortal::TriggerFor(ShortcutControl | ShortcutAlt, 'Z'),
            "Translate the selection", [this] { ++m_presses; },
            [this](State state) { m_states.push_back(state); }));
        ASSERT_TRUE(PumpUntil([this] { return m_portal.GetState() != State::Starting; }))
            << "the portal's answer never came; it was asked:\n"
            << m_bus.Calls();
    }

    FakePortalBus m_bus;
    ScopedEnv m_env;
    GlobalShortcutsPortal m_portal;
    int m_presses = 0;
    std::vector<State> m_states;
};

TEST_F(PortalTest, BindsTheConfiguredKeyAndDeliversItsPresses) {
    // An old portal names its request objects otherwise than the token says: the answer must
    // still be found.
    for (const char* mode : {"bind", "other-handle"}) {
        SCOPED_TRACE(mode);
        FakePortalBus bus;
        ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
        ASSERT_TRUE(bus.StartPortal(mode));
        GlobalShortcutsPortal portal;
        int presses = 0;
        ASSERT_TRUE(portal.Start("CTRL+ALT+z", "Translate the selection", [&] { ++presses; }));
        ASSERT_TRUE(PumpUntil([&] { return portal.GetState() != State::Starting; }));
        ASSERT_EQ(portal.GetState(), State::Bound) << bus.Calls();

        // The program names itself before its first portal call, then binds.
        std::string calls = bus.Calls();
        const std::size_t registered =
            calls.find("{\"call\": \"Register\", \"app_id\": \"org.orvik.Orvik\"}");
        EXPECT_LT(registered, calls.find("\"call\": \"CreateSession\"")) << calls;
        EXPECT_NE(calls.find("\"call\": \"BindShortcuts\""), std::string::npos) << calls;
        EXPECT_NE(calls.find("[\"translate-selection\", {\"description\": \"Translate the "
                             "selection\", \"preferred_trigger\": \"CTRL+ALT+z\"}]"),
                  std::string::npos)
            << calls;
        EXPECT_EQ(portal.BoundTrigger(), "Press CTRL+ALT+z");

        // A press of this shortcut arrives once; another shortcut's, or one in a session that
        // is not this program's, does not.
        ASSERT_TRUE(bus.Press("translate-selection"));
        EXPECT_TRUE(PumpUntil([&] { return presses == 1; })) << "the press never arrived";
        ASSERT_TRUE(bus.Press("something-else"));
        ASSERT_TRUE(bus.Press("translate-selection", false));
        PumpFor(200);
        EXPECT_EQ(presses, 1);
    }
}

TEST_F(PortalTest, StoppingClosesTheSessionAndEndsThePresses) {
    ASSERT_TRUE(m_bus.StartPortal("bind"));
    StartAndSettle();
    ASSERT_EQ(m_portal.GetState(), State::Bound);
    m_portal.Stop();
    EXPECT_EQ(m_portal.GetState(), State::Stopped);
    ASSERT_TRUE(PumpUntil([this] {
        return m_bus.Calls().find("\"call\": \"Close\"") != std::string::npos;
    })) << "the session was never closed:\n"
        << m_bus.Calls();
    ASSERT_TRUE(m_bus.Press("translate-selection"));
    PumpFor(200);
    EXPECT_EQ(m_presses, 0);
}

TEST_F(PortalTest, WithoutAShortcutPortalTheBindingIsUnavailable) {
    struct Case {
        const char* name;
        const char* mode;  // nullptr: no portal on the bus at all
    };
    const Case cases[] = {
        {"nothing owns the portal's name", nullptr},
        {"a portal without global shortcuts", "no-shortcuts"},
        {"the user dismisses the portal's dialog", "refuse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePortalBus bus;
        ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
        if (c.mode) {
            ASSERT_TRUE(bus.StartPortal(c.mode));
        }
        GlobalShortcutsPortal portal;
        std::vector<State> states;
        int presses = 0;
        ASSERT_TRUE(portal.Start(
            "CTRL+ALT+z", "Translate the selection", [&] { ++presses; },
            [&](State state) { states.push_back(state); }));
        ASSERT_TRUE(PumpUntil([&] { return portal.GetState() != State::Starting; }));
        EXPECT_EQ(portal.GetState(), State::Unavailable);
        EXPECT_EQ(states, (std::vector<State>{State::Starting, State::Unavailable}));
        if (c.mode) {
            bus.Press("translate-selection");
            PumpFor(200);
        }
        EXPECT_EQ(presses, 0);
    }
}

TEST(PortalWithoutBus, NoSessionBusIsUnavailableAtOnce) {
    TempDir runtime;  // no "bus" socket in it
    ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", nullptr);
    env.Set("XDG_RUNTIME_DIR", runtime.Utf8Path().c_str());
    GlobalShortcutsPortal portal;
    std::vector<State> states;
    EXPECT_FALSE(portal.Start(
        "CTRL+ALT+z", "x", [] {}, [&](State s) { states.push_back(s); }));
    EXPECT_EQ(portal.GetState(), State::Unavailable);
    EXPECT_EQ(states, std::vector<State>{State::Unavailable});
}

TEST(PortalTrigger, WrittenAsTheShortcutsSpecificationWritesIt) {
    struct Case {
        unsigned modifiers;
        char key;
        const char* trigger;
    };
    const Case cases[] = {
        {ShortcutControl | ShortcutAlt, 'Z', "CTRL+ALT+z"},
        {ShortcutShift | ShortcutControl, 'A', "CTRL+SHIFT+a"},
        {ShortcutAlt, '7', "ALT+7"},
        {0, 'Q', "q"},
        {ShortcutControl, '\0', ""},  // no key: the portal lets the user choose
        {ShortcutControl, '-', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalShortcutsPortal::TriggerFor(c.modifiers, c.key), c.trigger)
            << c.modifiers << " " << c.key;
}

}  // namespace
