// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon: its menu's commands reach the application, and it is made quietly where the
// desktop has no notification area yet (as on the test display), to dock once one appears (the
// end-to-end tests start a panel after the program).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_application.h"
#include "gui_test.h"
#include "log_capture.h"
#include "skin/skin.h"
#include "ui/orv_tray_icon.h"

namespace {

TEST(TrayIcon, MenuCommandsReachTheApplication) {
    FakeApplication app;
    Skin skin(BuildDir(), TestUserDir());
    ASSERT_TRUE(skin.SetSkin("default"));
    OrvTrayIcon icon(app, skin);
    struct Case {
        int command;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {OrvTrayIcon::kShow, {"raise"}},
        {OrvTrayIcon::kSettings, {"settings"}},
        {OrvTrayIcon::kQuit, {"quit"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        app.calls.clear();
        icon.RunCommand(c.command);
        EXPECT_EQ(app.calls, c.calls) << c.command;
    }
}

TEST(TrayIcon, MadeWithoutANotificationAreaAndNothingReported) {
    if (wxTaskBarIcon::IsAvailable()) GTEST_SKIP() << "this display has a notification area";
    FakeApplication app;
    Skin skin(BuildDir(), TestUserDir());
    ASSERT_TRUE(skin.SetSkin("default"));
    LogCapture log;
    EXPECT_NE(CreateTrayIcon(app, skin), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
