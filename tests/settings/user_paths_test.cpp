// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/user_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(UserPathsTest, FollowTheXdgVariablesAndIgnoreRelativeOnes) {
    struct Case {
        const char* configHome;
        const char* dataHome;
        const char* runtime;
        const char* configFile;
        const char* dataDir;
        const char* runtimeDir;
    };
    // A relative value counts as unset, so row three gives the same paths as row one. The runtime
    // directory has no fallback under the home directory: unset or relative, it comes out empty.
    const Case cases[] = {
        {"", "", "", "/home/u/.config/orvik/orvik.conf", "/home/u/.local/share/orvik", ""},
        {"/c", "/d", "/run/user/7", "/c/orvik/orvik.conf", "/d/orvik", "/run/user/7"},
        {"rel", "rel/d", "run", "/home/u/.config/orvik/orvik.conf", "/home/u/.local/share/orvik",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configHome);
        const UserPaths paths = MakeUserPaths("/home/u", c.configHome, c.dataHome, c.runtime);
        EXPECT_EQ(paths.configFile, c.configFile);
        EXPECT_EQ(paths.dataDir, c.dataDir);
        EXPECT_EQ(paths.runtimeDir, c.runtimeDir);
    }
    EXPECT_EQ(MakeUserCacheDir("/home/u", ""), "/home/u/.cache/orvik");
    EXPECT_EQ(MakeUserCacheDir("/home/u", "/k"), "/k/orvik");
    EXPECT_EQ(MakeUserCacheDir("/home/u", "rel"), "/home/u/.cache/orvik");
    const OldUserPaths old = MakeOldUserPaths("/home/u", "");
    EXPECT_EQ(old.configFile, "/home/u/.config/orvik.conf");
    EXPECT_EQ(old.dataDir, "/home/u/.orvik");
}

TEST(ProgramDataDirectoryTest, BesideABuildTreeProgramElseUnderShare) {
    const TempDir dir;
    const fs::path prefix = dir.Utf8Path();
    fs::create_directories(prefix / "bin");
    // Only "build" gets a skins directory, and so it is its own data directory. For "bin" the
    // answer is the sibling share/orvik, which this test does not create: the path is returned
    // without having to exist.
    fs::create_directories(prefix / "build/skins/default");
    EXPECT_EQ(ProgramDataDirectory((prefix / "bin").string()), (prefix / "share/orvik").string());
    EXPECT_EQ(ProgramDataDirectory((prefix / "build").string()), (prefix / "build").string());
}

// A home directory of its own with the old and the new layout under it.
class MoveOldUserFilesTest : public ::testing::Test {
  protected:
    // Empty strings in place of the XDG values put both layouts below the temporary home. Only
    // paths are worked out here; neither layout exists until a test writes into it.
    void SetUp() override {
        home = m_dir.Utf8Path();
        paths = MakeUserPaths(home.string(), "", "", "");
        old = MakeOldUserPaths(home.string(), "");
    }
    TempDir m_dir;

    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A file that cannot be opened gives "<missing>" and an empty one gives "", so a lost file
    // cannot pass for an emptied one. The input stream is the one tested, because copying an empty
    // file sets the fail state of the stringstream.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return in ? text.str() : std::string("<missing>");
    }
    fs::path Path(const wxString& text) const { return fs::path(text.ToStdString()); }

    fs::path home;
    UserPaths paths;
    OldUserPaths old;
};

TEST_F(MoveOldUserFilesTest, MovesTheConfigAndTheDataOnceWithNothingLost) {
    Write(Path(old.configFile), "[Settings]\nShortcutKey=Ctrl + Alt + Q\n");
    Write(Path(old.dataDir) / "skins/mine/orvik.htm", "<html>mine</html>");

    // The returned list names what went wrong, so empty means success, also when there was nothing
    // to move.
    EXPECT_TRUE(MoveOldUserFiles(old, paths).empty());
    EXPECT_EQ(Read(Path(paths.configFile)), "[Settings]\nShortcutKey=Ctrl + Alt + Q\n");
    EXPECT_EQ(Read(Path(paths.dataDir) / "skins/mine/orvik.htm"), "<html>mine</html>");
    EXPECT_FALSE(fs::exists(Path(old.configFile)));
    EXPECT_FALSE(fs::exists(Path(old.dataDir)));
    // The new directories are the user's alone.
    struct stat info {};
    ASSERT_EQ(stat(paths.configDir.fn_str(), &info), 0);
    // 077 masks the bits of group and others: 0700 gives 0 and passes, 0755 would give 055.
    EXPECT_EQ(info.st_mode & 077, 0u);

    // A second start finds nothing left to move.
    EXPECT_TRUE(MoveOldUserFiles(old, paths).empty());
    EXPECT_EQ(Read(Path(paths.configFile)), "[Settings]\nShortcutKey=Ctrl + Alt + Q\n");
}

TEST_F(MoveOldUserFilesTest, WhatTheNewPlaceHasAlreadyWinsAndTheOldCopyStays) {
    Write(Path(old.configFile), "old");
    Write(Path(paths.configFile), "new");
    Write(Path(old.dataDir) / "skins/a.htm", "old skin");
    Write(Path(paths.dataDir) / "skins/a.htm", "new skin");
    // The data directories are merged file by file: a.htm stays on both sides because the new
    // place has one, while notes.txt, which only the old side has, still moves. Such a clash is
    // not reported as a problem.
    Write(Path(old.dataDir) / "notes.txt", "notes");

    EXPECT_TRUE(MoveOldUserFiles(old, paths).empty());
    EXPECT_EQ(Read(Path(paths.configFile)), "new");
    EXPECT_EQ(Read(Path(old.configFile)), "old");
    EXPECT_EQ(Read(Path(paths.dataDir) / "skins/a.htm"), "new skin");
    EXPECT_EQ(Read(Path(old.dataDir) / "skins/a.htm"), "old skin");
    EXPECT_EQ(Read(Path(paths.dataDir) / "notes.txt"), "notes");
}

TEST_F(MoveOldUserFilesTest, AFileThatCannotBeMovedIsKeptAndNamed) {
    Write(Path(old.configFile), "keep me");
    // A plain file where the new config directory should be blocks the move.
    Write(Path(paths.configDir), "in the way");

    const std::vector<wxString> problems = MoveOldUserFiles(old, paths);
    // Stops the test before problems[0] is read from an empty list. The count of one also shows
    // that the absent old data directory is not reported.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].StartsWith(paths.configDir + ": ")) << problems[0];
    EXPECT_EQ(Read(Path(old.configFile)), "keep me");
}

}  // namespace
