// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the skin directories, selecting the active skin and looking up its files, on
// throw-away directory trees.
#include "skin/skin.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <vector>

#include "log_capture.h"

namespace {

void WriteFile(const wxString& path, const char* text = "x") {
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    wxFFile file(path, "w");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(text);
}

wxString Slash(const wxString& dir) {
    return dir + wxFILE_SEP_PATH;
}

// A temporary tree with an application directory and a user data directory; restores the
// working directory that SetSkin changes.
class SkinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedCwd = wxGetCwd();
        root = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/orvik-skin");
        wxRemoveFile(root);
        ASSERT_TRUE(wxMkdir(root, 0700));
        app = root + "/app";
        user = root + "/user";
        wxMkdir(app, 0700);
    }
    void TearDown() override {
        wxSetWorkingDirectory(savedCwd);
        wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
    }
    void InstallDefaultSkin() {
        WriteFile(app + "/skins/default/orvik.htm");
        WriteFile(app + "/skins/default/welcome.htm");
    }

    wxString savedCwd, root, app, user;
};

TEST_F(SkinTest, WithoutUserSkinsTheInstalledDefaultBecomesActiveQuietly) {
    InstallDefaultSkin();
    wxMkdir(user, 0700);
    LogCapture log;
    Skin skin(app, user);
    EXPECT_EQ(skin.DefaultSkinDir(), Slash(app + "/skins/default"));
    EXPECT_EQ(skin.UserSkinsDir(), "");
    EXPECT_EQ(skin.CurrentSkinDir(), "");
    ASSERT_TRUE(skin.SetSkin("default"));
    EXPECT_EQ(skin.CurrentSkinDir(), Slash(app + "/skins/default"));
    EXPECT_EQ(Slash(wxGetCwd()), skin.CurrentSkinDir());
    EXPECT_EQ(skin.GetSkinPage(), app + "/skins/default/orvik.htm");
    EXPECT_TRUE(log.Errors().empty());
    // The "skins" directory of the user is never created by the program.
    EXPECT_FALSE(wxDirExists(user + "/skins"));
}

TEST_F(SkinTest, UserCopyTakesPrecedenceFileByFile) {
    InstallDefaultSkin();
    WriteFile(user + "/skins/default/orvik.htm");
    Skin skin(app, user);
    EXPECT_EQ(skin.UserSkinsDir(), Slash(user + "/skins"));
    ASSERT_TRUE(skin.SetSkin("default"));
    EXPECT_EQ(skin.CurrentSkinDir(), Slash(user + "/skins/default"));
    EXPECT_EQ(Slash(wxGetCwd()), skin.CurrentSkinDir());
    EXPECT_EQ(skin.FindFile("orvik.htm"), user + "/skins/default/orvik.htm");
    EXPECT_EQ(skin.FindFile("welcome.htm"), app + "/skins/default/welcome.htm");
}

TEST_F(SkinTest, UserSkinsWithoutThatSkinFallBackToTheInstalledOne) {
    InstallDefaultSkin();
    WriteFile(user + "/skins/other/orvik.htm");
    Skin skin(app, user);
    ASSERT_TRUE(skin.SetSkin("default"));
    EXPECT_EQ(skin.CurrentSkinDir(), Slash(app + "/skins/default"));
    // Another installed skin is found beside the default one.
    WriteFile(app + "/skins/blue/orvik.htm");
    ASSERT_TRUE(skin.SetSkin("blue"));
    EXPECT_EQ(skin.CurrentSkinDir(), Slash(app + "/skins/blue"));
}

TEST_F(SkinTest, MissingInstalledSkinIsReportedOnceAndLeavesTheWorkingDirectory) {
    wxMkdir(user, 0700);
    LogCapture log;
    Skin skin(app, user);
    ASSERT_EQ(log.Errors(),
              std::vector<wxString>{"Internal Error: Default skin dir not existing: " +
                                    Slash(app + "/skins/default")});
    EXPECT_EQ(skin.DefaultSkinDir(), "");

    wxString cwd = wxGetCwd();
    EXPECT_FALSE(skin.SetSkin("default"));
    EXPECT_EQ(wxGetCwd(), cwd);
    EXPECT_EQ(skin.CurrentSkinDir(), "");

    EXPECT_EQ(skin.FindFile("orvik.htm"), "");
    EXPECT_EQ(log.Errors().back(), "The file orvik.htm can not be found in " + Slash(cwd));
    // With no directory known, a bare name is looked for in the working directory.
    ASSERT_TRUE(wxSetWorkingDirectory(root));
    WriteFile(root + "/welcome.htm");
    EXPECT_EQ(skin.FindFile("welcome.htm"), "welcome.htm");
}

TEST_F(SkinTest, UserDataDirectoryIsCreatedOrItsFailureReported) {
    InstallDefaultSkin();
    {
        Skin skin(app, user);
        EXPECT_TRUE(wxDirExists(user));
        EXPECT_EQ(skin.UserSkinsDir(), "");
    }
    // A file where the directory should be: it can neither exist nor be created.
    wxString blocked = root + "/blocked";
    WriteFile(blocked);
    LogCapture log;
    Skin skin(app, blocked + "/orvik");
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Internal Error: Unable to create user dir " +
                                                  blocked + "/orvik"});
    EXPECT_EQ(skin.UserSkinsDir(), "");
    EXPECT_TRUE(skin.SetSkin("default"));
}

// Page names come from links and from text other programs hand over: only a plain file name
// inside a skin directory may be resolved, even when the named file exists elsewhere.
TEST_F(SkinTest, NamesThatLeaveTheSkinDirectoryAreNeverResolved) {
    InstallDefaultSkin();
    WriteFile(app + "/skins/secret.htm");
    WriteFile(app + "/skins/default/sub/page.htm");
    WriteFile(root + "/outside.htm");
    Skin skin(app, user);
    ASSERT_TRUE(skin.SetSkin("default"));

    const wxString names[] = {
        "../secret.htm",
        "..",
        "sub/page.htm",
        "..\\secret.htm",
        root + "/outside.htm",
        "../../outside.htm",
        "",
        wxString("welcome.htm\nx"),
    };
    for (const wxString& name : names) {
        LogCapture log;
        EXPECT_EQ(skin.FindFile(name), "") << name;
        EXPECT_EQ(log.Errors(), std::vector<wxString>{"The file " + name + " can not be found"})
            << name;
    }
    // Plain names, dots inside a name included, still work.
    WriteFile(app + "/skins/default/about.v2.htm");
    EXPECT_EQ(skin.FindFile("about.v2.htm"), app + "/skins/default/about.v2.htm");
}

}  // namespace

namespace {

// The pictures of a skin's pages are found beside the pages (relative to the page, or to the
// working directory, which is the active skin's), so each installed skin has every picture
// its own pages and the status strip name.
TEST(InstalledSkins, EveryPictureOfTheirPagesIsBesideThem) {
    wxString source;
    ASSERT_TRUE(wxGetEnv("ORVIK_SOURCE_DIR", &source));
    for (const char* skin : {kDefaultSkinName, kDarkSkinName}) {
        const wxString dir = source + "/skins/" + skin + "/";
        std::vector<wxString> pictures = {"update.png", "background.png", "background@2x.png"};
        for (const char* page : {"orvik.htm", "welcome.htm"}) {
            wxString html;
            ASSERT_TRUE(wxFFile(dir + page, "rb").ReadAll(&html, wxConvUTF8)) << dir << page;
            for (size_t at = html.find("src=\""); at != wxString::npos;
                 at = html.find("src=\"", at + 1)) {
                const size_t start = at + 5;
                pictures.push_back(html.Mid(start, html.find('"', start) - start));
            }
        }
        EXPECT_GT(pictures.size(), 3u) << skin;
        for (const wxString& picture : pictures)
            EXPECT_TRUE(wxFileExists(dir + picture)) << skin << ": " << picture;
    }
}

}  // namespace
