// What start-up fills in: the user id and the directories.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/stdpaths.h>

#include <ctime>

#include "gui_test.h"
#include "orv_app.h"

namespace {

TEST(OrvAppState, LoadUserIdCreatesOnceAndKeepsAnEmptyOne) {
    OrvApp& app = wxGetApp();
    wxConfigBase* config = wxConfigBase::Get();
    config->DeleteEntry("UserId");
    config->Flush();

    const std::time_t before = std::time(nullptr);
    app.LoadUserId();
    const std::time_t after = std::time(nullptr);
    wxRegEx pattern("^([0-9]+)-([0-9]+)$");
    ASSERT_TRUE(pattern.Matches(app.userId)) << app.userId;
    unsigned long seconds = 0, thread = 0;
    pattern.GetMatch(app.userId, 1).ToULong(&seconds);
    pattern.GetMatch(app.userId, 2).ToULong(&thread);
    EXPECT_GE(seconds, static_cast<unsigned long>(before));
    EXPECT_LE(seconds, static_cast<unsigned long>(after));
    EXPECT_EQ(thread, static_cast<unsigned long>(gettid()));
    wxString stored;
    EXPECT_TRUE(config->Read("UserId", &stored));
    EXPECT_EQ(stored, app.userId);

    const wxString first = app.userId;
    app.LoadUserId();
    EXPECT_EQ(app.userId, first);

    config->Write("UserId", wxString());
    app.LoadUserId();
    EXPECT_TRUE(app.userId.empty());
    EXPECT_TRUE(config->Read("UserId", &stored));
    EXPECT_TRUE(stored.empty());
    config->DeleteEntry("UserId");
}

TEST(OrvAppState, SetUpDirectoriesFindsTheProgramAndMakesAPrivateUserDir) {
    OrvApp& app = wxGetApp();
    const wxString savedAppDir = app.appDir;
    const wxString expectedUserDir = wxStandardPaths::Get().GetUserDataDir();
    ASSERT_TRUE(expectedUserDir.StartsWith(TestHomeDir() + "/")) << expectedUserDir;
    ASSERT_TRUE(wxFileName::Rmdir(expectedUserDir, wxPATH_RMDIR_RECURSIVE));

    app.SetUpDirectories();
    wxFileName program(app.argv[0]);
    program.MakeAbsolute();
    EXPECT_TRUE(wxFileName::DirName(app.appDir).SameAs(wxFileName::DirName(program.GetPath())))
        << app.appDir;
    EXPECT_EQ(app.userDir, expectedUserDir);
    ASSERT_TRUE(wxFileName::DirExists(app.userDir));
    struct stat info;
    ASSERT_EQ(stat(app.userDir.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    app.appDir = savedAppDir;
}

}  // namespace
