// SPDX-License-Identifier: GPL-3.0-or-later
// orvik on Wayland desktops, end to end in the headless lab: a native Wayland app holds the
// selected word, a key goes through the compositor (a sway binding pressed on a virtual
// keyboard, or the desktop portal's Activated), and the translation must be painted (the page
// trace) while the app keeps its focus and its selection.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lab_session.h"

namespace {

const int kPaintTimeoutMs = 10000;

bool WaitForPage(LabSession& lab, const std::string& address, std::size_t count) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPaintTimeoutMs);
    for (;;) {
        std::size_t shown = 0;
        for (const std::string& page : lab.Pages()) shown += page == address;
        if (shown >= count) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

class WaylandSession : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why = LabSession::CannotRun();
        if (!why.empty()) GTEST_SKIP() << why;
    }

    // A session with the native app showing text, started or failed with the reason.
    void Open(LabSession& lab, const std::string& text) {
        ASSERT_TRUE(lab.Start()) << lab.Error();
        ASSERT_TRUE(lab.StartNativeApp(text)) << lab.Error();
    }
};

TEST_F(WaylandSession, SwayBindingTranslatesTheSelectionAndTakesNothingAway) {
    LabSession lab("sway");
    Open(lab, "looked after");
    ASSERT_TRUE(lab.StartOrvik()) << lab.Error();
    ASSERT_TRUE(lab.Bind("Ctrl+Alt+o", {LabSession::Built("orvik-msg"), "translate-selection"}))
        << lab.Error();
    // Each word in turn, so that a stale read or a first-time-only path shows.
    const char* words[] = {"after", "looked", "after"};
    std::size_t pressesOf[2] = {0, 0};
    for (const char* word : words) {
        SCOPED_TRACE(word);
        ASSERT_TRUE(lab.AppDo(std::string("select ") + word)) << lab.Error();
        ASSERT_EQ(lab.AppSelection(), word);
        if (pressesOf[0] + pressesOf[1] == 0) {
            // The keyboard comes after the first selection: its arrival gives the app new
            // input serials, never a selection of its own.
            ASSERT_TRUE(lab.StartKeyboard()) << lab.Error();
        }
        const std::size_t mark = lab.AppLogLines();
        ASSERT_TRUE(lab.Press("Ctrl+Alt+o")) << lab.Error();
        std::size_t& presses = pressesOf[std::string(word) == "after" ? 0 : 1];
        EXPECT_TRUE(WaitForPage(lab, word, ++presses)) << lab.Trace();
        // Time for a focus change to show in the app's log.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(lab.AppLostFocusSince(mark)) << lab.AppLog();
        EXPECT_EQ(lab.AppSelection(), word) << lab.AppLog();
        std::string primary;
        lab.Run({"timeout", "5", "wl-paste", "--primary", "--no-newline"}, &primary);
        EXPECT_EQ(primary, word);
    }
}

TEST_F(WaylandSession, PortalBindsTheConfiguredKeyAndItsPressTranslatesTheSelection) {
    LabSession lab("sway");
    Open(lab, "looked after");
    ASSERT_TRUE(lab.AppDo("select after")) << lab.Error();
    ASSERT_TRUE(lab.StartPortal("bind")) << lab.Error();
    ASSERT_TRUE(lab.StartOrvik("ShortcutKey=Ctrl + Shift + K\n")) << lab.Error();
    auto bound = [&] {
        return lab.PortalCalls().find("\"preferred_trigger\": \"CTRL+SHIFT+k\"") !=
               std::string::npos;
    };
    for (int i = 0; i < 100 && !bound(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(bound()) << "the portal was asked:\n" << lab.PortalCalls();
    // Time for the binding's answer to reach orvik.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const std::size_t mark = lab.AppLogLines();
    ASSERT_TRUE(lab.PortalPress("translate-selection"));
    EXPECT_TRUE(WaitForPage(lab, "after", 1)) << lab.Trace();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(lab.AppLostFocusSince(mark)) << lab.AppLog();
    EXPECT_EQ(lab.AppSelection(), "after") << lab.AppLog();
}

// mutter offers no data-control, but lets an X11 client read a Wayland app's selection.
TEST_F(WaylandSession, MutterTranslatesTheSelectionThroughXwayland) {
    LabSession lab("mutter");
    Open(lab, "looked after");
    ASSERT_TRUE(lab.AppDo("select after")) << lab.Error();
    ASSERT_TRUE(lab.StartOrvik()) << lab.Error();
    EXPECT_EQ(lab.Msg({"translate-selection"}), 0);
    EXPECT_TRUE(WaitForPage(lab, "after", 1)) << lab.Trace();
    std::string primary;
    lab.Run({"timeout", "5", "wl-paste", "--primary", "--no-newline"}, &primary);
    EXPECT_EQ(primary, "after");
}

// weston offers neither data-control nor a primary selection: the clear message, at once.
TEST_F(WaylandSession, WithNoWayToReadTheMessageIsShownAndNothingHangs) {
    LabSession lab("weston");
    Open(lab, "looked after");
    ASSERT_TRUE(lab.StartOrvik()) << lab.Error();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lab.Msg({"translate-selection"}), 0);
    auto shown = [&] {
        return lab.Trace().find("не позволява на orvik да прочете") != std::string::npos;
    };
    for (int i = 0; i < 250 && !shown(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(shown()) << lab.Trace();
    // The program is still there for the next request.
    EXPECT_EQ(lab.Msg({"40007"}), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
}

}  // namespace
