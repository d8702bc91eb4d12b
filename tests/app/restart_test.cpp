// SPDX-License-Identifier: GPL-3.0-or-later
// OrvApp::Restart: what it releases, what it launches and how.
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <memory>

#include "app/orv_app.h"
#include "gui_test.h"
#include "ipc/instance_lock.h"

namespace {

// Drives Restart on the one application object that the whole test program shares, first with
// recording hooks in place of the launch and the exit, then with a real child process. The first
// test samples the state from inside the launch hook, because the order of release, launch and
// exit can't be told once Restart has returned. The second puts a small shell script where the
// program would be and reads what it leaves on disk.
class RestartTest : public ::testing::Test {
  protected:
    // Runs even when a failed ASSERT leaves a test early. The tests' hooks capture locals by
    // reference, so one left installed would write to dead variables at the next Restart.
    void TearDown() override {
        OrvApp& app = wxGetApp();
        app.SetExecutable(BuildDir() + "/" + ProgramName());
        app.SetRestartHooks([](const wxString&) {}, [] {});
        app.SetInstanceLock(nullptr);
    }
    static wxString ProgramName() { return wxFileNameFromPath(wxGetApp().argv[0]); }
};

TEST_F(RestartTest, ReleasesTheLockLaunchesTheProgramAndExits) {
    OrvApp& app = wxGetApp();
    const wxString lockPath = TestHomeDir() + "/orvik_restart_test.lock";
    auto lock = std::make_unique<InstanceLock>(lockPath);
    ASSERT_EQ(lock->State(), InstanceLockState::kHeld);
    app.SetInstanceLock(std::move(lock));

    auto* frame = new wxFrame(nullptr, wxID_ANY, "other window");
    frame->Show();
    std::vector<wxString> launched;
    bool lockFreeAtLaunch = false, frameDisabledAtLaunch = false;
    int exits = 0;
    const auto launch = [&](const wxString& executable) {
        launched.push_back(executable);
        // The new copy must be able to take the lock.
        const InstanceLock probe(lockPath);
        // A second InstanceLock on the same path is kHeld only if the first has let go, so the
        // file is checked as well as the application's own view.
        lockFreeAtLaunch = !app.HoldsInstanceLock() && probe.State() == InstanceLockState::kHeld;
        frameDisabledAtLaunch = !frame->IsEnabled();
    };
    const auto exit = [&] {
        EXPECT_EQ(launched.size(), 1u) << "exit before launch";
        ++exits;
    };
    app.SetRestartHooks(launch, exit);
    app.Restart();

    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], BuildDir() + "/" + ProgramName());
    EXPECT_TRUE(lockFreeAtLaunch);
    EXPECT_TRUE(frameDisabledAtLaunch);
    EXPECT_TRUE(frame->IsEnabled()) << "windows stay disabled after Restart";
    EXPECT_EQ(exits, 1);
    frame->Destroy();
}

TEST_F(RestartTest, LaunchesWithoutAShellAndWithoutArguments) {
    // A directory whose name would run commands if a shell ever saw the path.
    const wxString home = TestHomeDir();
    const wxString dir = home + "/odd dir; touch " + home + "/pwned; $(touch " + home + "/pwned2)";
    ASSERT_TRUE(wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL));
    const wxString program = dir + "/" + ProgramName();
    const wxString marker = home + "/restarted";
    {
        // The block closes the script before it runs: Linux refuses to execute a file still open
        // for writing.
        wxFFile script(program, "w");
        ASSERT_TRUE(script.IsOpened());
        script.Write("#!/bin/sh\necho \"$#\" > '" + marker + "'\n");
    }
    ASSERT_EQ(chmod(program.fn_str(), 0755), 0);

    OrvApp& app = wxGetApp();
    app.SetExecutable(program);
    int exits = 0;
    app.SetRestartHooks(nullptr, [&] { ++exits; });  // the real launch
    app.Restart();

    // The child runs on its own, and its shell creates the marker empty before echo fills it, so
    // existence alone could be seen too early.
    ASSERT_TRUE(PumpEventsUntil(
        [&] { return wxFileExists(marker) && wxFileName(marker).GetSize() > 0; }, 5000));
    wxString arguments;
    wxFFile(marker).ReadAll(&arguments);
    EXPECT_EQ(arguments.Trim(), "0");  // started with no arguments, so it shows its window
    EXPECT_FALSE(wxFileExists(home + "/pwned"));
    EXPECT_FALSE(wxFileExists(home + "/pwned2"));
    EXPECT_EQ(exits, 1);
}

}  // namespace
