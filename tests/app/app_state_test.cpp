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
    ASSERT_TRUE(pattern.Matches(app.m_userId)) << app.m_userId;
    unsigned long seconds = 0, thread = 0;
    pattern.GetMatch(app.m_userId, 1).ToULong(&seconds);
    pattern.GetMatch(app.m_userId, 2).ToULong(&thread);
    EXPECT_GE(seconds, static_cast<unsigned long>(before));
    EXPECT_LE(seconds, static_cast<unsigned long>(after));
    EXPECT_EQ(thread, static_cast<unsigned long>(gettid()));
    wxString stored;
    EXPECT_TRUE(config->Read("UserId", &stored));
    EXPECT_EQ(stored, app.m_userId);

    const wxString first = app.m_userId;
    app.LoadUserId();
    EXPECT_EQ(app.m_userId, first);

    config->Write("UserId", wxString());
    app.LoadUserId();
    EXPECT_TRUE(app.m_userId.empty());
    EXPECT_TRUE(config->Read("UserId", &stored));
    EXPECT_TRUE(stored.empty());
    config->DeleteEntry("UserId");
}

TEST(OrvAppState, SetUpDirectoriesFindsTheProgramAndMakesAPrivateUserDir) {
    OrvApp& app = wxGetApp();
    const wxString savedAppDir = app.m_appDir;
    const wxString expectedUserDir = wxStandardPaths::Get().GetUserDataDir();
    ASSERT_TRUE(expectedUserDir.StartsWith(TestHomeDir() + "/")) << expectedUserDir;
    ASSERT_TRUE(wxFileName::Rmdir(expectedUserDir, wxPATH_RMDIR_RECURSIVE));

    app.SetUpDirectories();
    wxFileName program(app.argv[0]);
    program.MakeAbsolute();
    EXPECT_TRUE(wxFileName::DirName(app.m_appDir).SameAs(wxFileName::DirName(program.GetPath())))
        << app.m_appDir;
    EXPECT_EQ(app.m_userDir, expectedUserDir);
    ASSERT_TRUE(wxFileName::DirExists(app.m_userDir));
    struct stat info;
    ASSERT_EQ(stat(app.m_userDir.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    app.m_appDir = savedAppDir;
}

}  // namespace
