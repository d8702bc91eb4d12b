// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the display tests: the GUI initialised as the program does it, without its start-up.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstdio>
#include <string>

#include "gui_test.h"

namespace {

// Returns the new home's path, or an empty string when it cannot be made. mkdtemp replaces the X's
// in place, so pattern holds the real name afterwards.
std::string MakeTestHome() {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvik-test-XXXXXX";
    if (!mkdtemp(pattern.data())) return std::string();
    // mkdir makes one level at a time, so "/.local" has to come before "/.local/share".
    for (const char* sub : {"/.config", "/.local", "/.local/share", "/.cache", "/run"}) {
        const std::string dir = pattern + sub;
        mkdir(dir.c_str(), 0700);
    }
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (pattern + "/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (pattern + "/run").c_str(), 1);
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before the GUI starts, so the libraries find the temporary folders when they look up
    // the environment.
    const std::string home = MakeTestHome();
    if (home.empty()) {
        std::perror("orvik tests: cannot create a temporary home");
        return 1;
    }
    setenv("GDK_BACKEND", "x11", 1);
    ::testing::InitGoogleTest(&argc, argv);

    // Set before wxEntryStart, which then initialises this object instead of making one of its
    // own.
    wxApp::SetInstance(CreateTestApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "orvik tests: cannot initialise the GUI (no X display?)\n");
        return 1;
    }
    int result = 1;
    {
        // SetActiveTarget returns the previous target, which then belongs to the caller.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        // Lives in an inner block so that the loop is gone before wxEntryCleanup takes the toolkit
        // down.
        wxEventLoopGuarantor activeLoop;
        // A config file in the test home, as the program would have one.
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
        wxInitAllImageHandlers();
        // Comes after the XDG layout is chosen, because TestUserDir's answer depends on it.
        wxFileName::Mkdir(TestUserDir(), 0700, wxPATH_MKDIR_FULL);

        result = RUN_ALL_TESTS();
    }
    wxEntryCleanup();
    if (!getenv("ORVIK_KEEP_TEST_HOME")) wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return result;
}
