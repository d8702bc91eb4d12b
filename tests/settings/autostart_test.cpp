// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/autostart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Checks the autostart entry at two levels: the text built for an executable path, and the file
// that switching on writes and switching off removes. The file tests pass a path under a temporary
// config directory to both the setter and the query, so on and off are judged from what is on
// disk.
TEST(AutostartTest, ExecLineQuotesThePathAsDesktopEntriesRequire) {
    struct Case {
        const char* executable;
        const char* exec;
    };
    // In the last case $ and the quote each get two backslashes in the file, four in the C++
    // literal: quoting the argument adds one, and escaping the entry's string value doubles it. A
    // space needs only the surrounding quotes.
    const Case cases[] = {
        {"/usr/bin/orvik", "Exec=\"/usr/bin/orvik\" -quiet\n"},
        {"/home/a b/orvik", "Exec=\"/home/a b/orvik\" -quiet\n"},
        {"/opt/$x/\"q\"/orvik", "Exec=\"/opt/\\\\$x/\\\\\"q\\\\\"/orvik\" -quiet\n"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(AutostartEntryText(c.executable).Contains(c.exec)) << c.executable;
    }
}

class AutostartFileTest : public ::testing::Test {
  protected:
    void SetUp() override { configHome = m_dir.Path(); }
    TempDir m_dir;
    wxString configHome;
};

TEST_F(AutostartFileTest, SwitchingOnWritesTheEntryAndOffRemovesIt) {
    const wxString path = AutostartEntryPath(configHome);
    wxString error;
    EXPECT_FALSE(StartsWithSession(path));
    ASSERT_TRUE(SetStartWithSession(true, path, "/usr/bin/orvik", error)) << error;
    EXPECT_TRUE(StartsWithSession(path));
    // No file with the .new suffix may stay behind after a successful switch.
    EXPECT_FALSE(fs::exists((path + ".new").ToStdString()));
    // Byte for byte the entry's text.
    std::ifstream written(path.ToStdString(), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(written)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, AutostartEntryText("/usr/bin/orvik").utf8_string());
    ASSERT_TRUE(SetStartWithSession(false, path, "/usr/bin/orvik", error)) << error;
    EXPECT_FALSE(StartsWithSession(path));
    // Off when already off is no error.
    EXPECT_TRUE(SetStartWithSession(false, path, "/usr/bin/orvik", error)) << error;

    // An entry the user switched off in the desktop's own settings counts as off.
    ASSERT_TRUE(SetStartWithSession(true, path, "/usr/bin/orvik", error)) << error;
    // The file still exists after this, so the query has to look at its content and not just its
    // presence.
    std::ofstream(path.ToStdString(), std::ios::app) << "Hidden=true\n";
    EXPECT_FALSE(StartsWithSession(path));
}

TEST_F(AutostartFileTest, AFailureNamesThePath) {
    // A plain file where the autostart directory should be.
    std::ofstream((configHome + "/autostart").ToStdString()) << "x";
    const wxString path = AutostartEntryPath(configHome);
    wxString error;
    EXPECT_FALSE(SetStartWithSession(true, path, "/usr/bin/orvik", error));
    EXPECT_TRUE(error.Contains(configHome + "/autostart")) << error;
}

}  // namespace
