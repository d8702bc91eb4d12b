// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up fills in: the user id and the directories.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/stdpaths.h>

#include <ctime>

#include "app/orv_app.h"
#include "gui_test.h"
#include "log_capture.h"
#include "settings/config_file.h"
#include "settings/user_paths.h"
#include "temp_dir.h"

namespace {

// Covers the three states of the entry: missing, so an id is made and stored; present, so it is
// kept; present but empty, which counts as a value and is not replaced.
TEST(OrvAppState, LoadUserIdCreatesOnceAndKeepsAnEmptyOne) {
    OrvApp& app = wxGetApp();
    ConfigFile* config = app.SettingsStore();
    ASSERT_NE(config, nullptr);
    config->DeleteEntry("UserId");
    config->Flush();

    // The clock is read on both sides of the call because the id starts with the time it was made;
    // the test can only bound that number, not predict it.
    const std::time_t before = std::time(nullptr);
    app.LoadUserId();
    const std::time_t after = std::time(nullptr);
    wxRegEx pattern("^([0-9]+)-([0-9]+)$");
    ASSERT_TRUE(pattern.Matches(app.UserId())) << app.UserId();
    unsigned long seconds = 0, thread = 0;
    pattern.GetMatch(app.UserId(), 1).ToULong(&seconds);
    pattern.GetMatch(app.UserId(), 2).ToULong(&thread);
    EXPECT_GE(seconds, static_cast<unsigned long>(before));
    EXPECT_LE(seconds, static_cast<unsigned long>(after));
    // The second number is the id of the calling thread, so this holds because LoadUserId runs
    // directly on the test's own thread.
    EXPECT_EQ(thread, static_cast<unsigned long>(gettid()));
    wxString stored;
    EXPECT_TRUE(config->Read("UserId", &stored));
    EXPECT_EQ(stored, app.UserId());

    const wxString first = app.UserId();
    app.LoadUserId();
    EXPECT_EQ(app.UserId(), first);

    // An entry holding an empty string differs from no entry at all: Read still returns true for
    // it below.
    config->Write("UserId", wxString());
    app.LoadUserId();
    EXPECT_TRUE(app.UserId().empty());
    EXPECT_TRUE(config->Read("UserId", &stored));
    EXPECT_TRUE(stored.empty());
    // The store belongs to the shared application object, so the empty id must not stay behind for
    // later tests.
    config->DeleteEntry("UserId");
}

TEST(OrvAppState, SetUpDirectoriesFindsTheProgramAndMakesAPrivateUserDir) {
    OrvApp& app = wxGetApp();
    const wxString savedAppDir = app.AppDir(), savedExecutable = app.Executable();
    const wxString expectedUserDir = TestHomeDir() + "/.local/share/orvik";
    // Start without the directory: one left from an earlier run would keep its old mode, and the
    // permission check below would say nothing about how it is created.
    wxFileName::Rmdir(expectedUserDir, wxPATH_RMDIR_RECURSIVE);

    // Found from the real program, whatever the working directory.
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(TestHomeDir()));
    app.SetUpDirectories();
    wxSetWorkingDirectory(cwd);

    // readlink writes no terminating zero. The zeroed buffer and the size reduced by one guarantee
    // it.
    char real[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", real, sizeof real - 1), 0);
    EXPECT_EQ(app.Executable(), wxString::FromUTF8(real));
    EXPECT_EQ(app.AppDir(), ProgramDataDirectory(wxPathOnly(wxString::FromUTF8(real))));
    EXPECT_EQ(app.UserDir(), expectedUserDir);
    ASSERT_TRUE(wxFileName::DirExists(app.UserDir()));
    struct stat info;
    ASSERT_EQ(stat(app.UserDir().fn_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: 0700 gives the owner full
    // access and everyone else none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    app.SetAppDir(savedAppDir);
    app.SetExecutable(savedExecutable);
}

TEST(OrvAppState, TheUserConfigFileBecomesTheStoreAfterTheOldOneMovesOver) {
    TempDir home;
    const UserPaths paths = MakeUserPaths(home.Path(), "", "", "");
    const OldUserPaths old = MakeOldUserPaths(home.Path(), "");
    ASSERT_TRUE(wxFileName::Mkdir(wxPathOnly(old.configFile), 0700, wxPATH_MKDIR_FULL));
    {
        // The inner scope closes the file, so the setting is on disk before OpenUserConfigFile
        // looks for it.
        wxFFile file(old.configFile, "w");
        ASSERT_TRUE(file.Write("ShortcutKey=Ctrl + Alt + Q\n"));
    }
    // Set up before the store is opened, so that errors logged during the move are caught.
    LogCapture log;
    const std::unique_ptr<ConfigFile> store = OpenUserConfigFile(paths, old);
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), paths.configFile);
    // The old setting is read from the new place, and is written there.
    EXPECT_EQ(store->Read("ShortcutKey", wxString()), "Ctrl + Alt + Q");
    EXPECT_FALSE(wxFileExists(old.configFile));
    store->Write("MouseGestures", 0L);
    // The text is read back through a separate file handle, so the change has to be written out
    // first.
    store->Flush();
    wxString text;
    wxFFile(paths.configFile).ReadAll(&text, wxConvUTF8);
    EXPECT_TRUE(text.Contains("MouseGestures=0")) << text;
    EXPECT_TRUE(text.Contains("ShortcutKey=Ctrl + Alt + Q")) << text;
}

}  // namespace
