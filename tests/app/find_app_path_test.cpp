/*
 * Checks how FindAppPath derives the program's directory from argv0, the working directory and an
 * optional environment variable. The fixture builds a small tree with an executable and points
 * PATH at it, so relative and PATH lookups have something real to find. Both PATH and the test's
 * variable are process-wide, which is why TearDown puts them back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "orv_app.h"

namespace {

// A temporary tree: <root>/bin/orvik-probe (executable) and <root>/work/.
class FindAppPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/orvik-apppath-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        bin = root + "/bin";
        ASSERT_TRUE(wxFileName::Mkdir(bin));
        ASSERT_TRUE(wxFileName::Mkdir(root + "/work"));
        // The temporary closes the file at the end of the statement.
        wxFFile(bin + "/orvik-probe", "w").Write("#!/bin/sh\n");
        ASSERT_EQ(chmod((bin + "/orvik-probe").fn_str(), 0755), 0);
        wxGetEnv("PATH", &savedPath);
        // The missing directory comes first, so a lookup has to go on past an entry without the
        // program.
        wxSetEnv("PATH", "/nonexistent:" + bin);
    }
    void TearDown() override {
        wxSetEnv("PATH", savedPath);
        wxUnsetEnv("ORVIK_TEST_APPDIR");
        wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
    }
    wxString root, bin, savedPath;
};

TEST_F(FindAppPathTest, Cases) {
    wxSetEnv("ORVIK_TEST_APPDIR", "/opt/from-env");
    struct Case {
        const char* name;
        wxString argv0, cwd, variable, expected;
    };
    const Case cases[] = {
        {"variable set wins", "/usr/bin/orvik", "/", "ORVIK_TEST_APPDIR", "/opt/from-env"},
        {"variable unset is skipped", "/usr/bin/orvik", "/", "ORVIK_TEST_NOT_SET", "/usr/bin"},
        {"absolute argv0", "/usr/lib/orvik/orvik", root, "", "/usr/lib/orvik"},
        {"relative to cwd", "bin/orvik-probe", root, "", root + "/bin"},
        {"cwd ending in a separator", "bin/orvik-probe", root + "/", "", root + "/bin"},
        {"on PATH", "orvik-probe", root + "/work", "", bin},
        {"not found", "no-such-orvik", root + "/work", "", ""},
        {"empty argv0", "", root, "", ""},
    };
    // For "bin/orvik-probe" started in root, the program is root/bin/orvik-probe and the answer
    // root/bin, with or without a slash after root. A program that cannot be found gives an empty
    // string.
    for (const Case& c : cases)
        EXPECT_EQ(FindAppPath(c.argv0, c.cwd, c.variable), c.expected) << c.name;
}

TEST_F(FindAppPathTest, EmptyVariableValueFallsThrough) {
    // Set but empty, unlike the unset variable in the table above; both fall back to argv0.
    wxSetEnv("ORVIK_TEST_APPDIR", "");
    EXPECT_EQ(FindAppPath("/usr/bin/orvik", "/", "ORVIK_TEST_APPDIR"), "/usr/bin");
}

TEST_F(FindAppPathTest, UnknownWorkingDirectoryDoesNotMeanRoot) {
    // "/" + "bin/sh" exists on every system; an empty cwd must not find it there.
    EXPECT_EQ(FindAppPath("bin/orvik-probe", "", ""), "");
}

}  // namespace
