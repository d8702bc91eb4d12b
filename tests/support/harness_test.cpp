// SPDX-License-Identifier: GPL-3.0-or-later
// The display-test harness itself: the application object, the isolated home and the helpers.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/timer.h>

#include "gui_test.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace {

TEST(Harness, ApplicationObjectWithoutStartUp) {
    ASSERT_NE(wxTheApp, nullptr);
    // wxWidgets falls back to the first top-level window when none is set, so a window left open
    // by an earlier test would fail this too.
    EXPECT_EQ(wxTheApp->GetTopWindow(), nullptr) << "something was started";
    EXPECT_TRUE(wxDirExists(BuildDir() + "/skins/default")) << BuildDir();
    EXPECT_TRUE(TestUserDir().StartsWith(TestHomeDir() + "/")) << TestUserDir();
    EXPECT_TRUE(wxDirExists(TestUserDir()));
    // An empty store gives the default, which is true for this setting.
    EXPECT_TRUE(LoadSettings(TestSettingsStore()).mouseGestures) << "the store is not empty";
}

TEST(Harness, SettingsStoreLivesInTheTemporaryHome) {
    ConfigFile& store = TestSettingsStore();
    store.Write("HarnessProbe", 1);
    ASSERT_TRUE(store.Flush());
    const wxString home = TestHomeDir();
    // The second test covers a TMPDIR outside /tmp, where only the folder's name tells that the
    // home is a temporary one.
    EXPECT_TRUE(home.StartsWith("/tmp/") || home.Contains("orvik-test-")) << home;
    EXPECT_EQ(store.Path(), home + "/.config/orvik/orvik.conf");
    EXPECT_TRUE(wxFileExists(store.Path()));
    // The store is shared by the whole run, so the probe is removed again for the tests that
    // follow.
    store.DeleteEntry("HarnessProbe", false);
    store.Flush();
}

TEST(Harness, PumpRunsQueuedCallsAndTimers) {
    bool called = false;
    wxTheApp->CallAfter([&] { called = true; });
    EXPECT_TRUE(PumpEventsUntil([&] { return called; }, 2000));

    bool fired = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
    timer.StartOnce(50);
    // The timer needs 50 ms; the wide limit only matters on a slow machine, since the wait ends as
    // soon as it fires.
    EXPECT_TRUE(PumpEventsUntil([&] { return fired; }, 2000));
    // A condition that never holds must come back false once the time is up, not hang.
    EXPECT_FALSE(PumpEventsUntil([] { return false; }, 50));
}

TEST(Harness, ModalDialogCanBeDrivenFromInside) {
    wxDialog dialog(nullptr, wxID_ANY, "probe");
    wxString seen;
    // Set up first because ShowModal blocks; the watcher's timer then fires inside the dialog's
    // own event loop, and the value given to EndModal is what ShowModal returns.
    WhenModalDialogShown([&](wxDialog& shown) {
        seen = shown.GetTitle();
        shown.EndModal(wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(seen, "probe");
}

TEST(Harness, LogCaptureSeesErrors) {
    LogCapture log;
    wxLogError("Internal Error: probe %d", 7);
    EXPECT_TRUE(log.Contains("Internal Error: probe 7"));
    EXPECT_FALSE(log.Contains("something else"));
}

TEST(Harness, RunProgramReportsExitCodeAndOutput) {
    wxString output;
    EXPECT_EQ(RunProgram({"/bin/sh", "-c", "echo hi; exit 3"}, &output), 3);
    // Trim takes off the newline that echo adds.
    EXPECT_EQ(output.Trim(), "hi");
    // -1 cannot be mistaken for a program's own exit code, which lies between 0 and 255.
    EXPECT_EQ(RunProgram({"/nonexistent/program"}), -1);
}

}  // namespace
