// SPDX-License-Identifier: GPL-3.0-or-later
// Support for tests that need a display.
//
// Link the library `orvik_test_support` into a test made with orvik_add_gui_test; it supplies
// main(), so the test file holds only TEST()s:
//
//     orvik_add_gui_test(test_frame SOURCES frame_test.cpp LIBS orvik_test_support orvik_ui)
//
// main() prepares a process like the program's without running any of its start-up:
//   - HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR point into a fresh
//     temporary directory (TestHomeDir()), so a test never touches the real user's files, and
//     parallel tests never meet each other's config, locks or sockets;
//   - GDK_BACKEND=x11; the wxApp is the one CreateTestApp() makes (a plain wxApp unless the test
//     defines its own CreateTestApp) and the GUI is initialised, but OnInit is NOT called: no
//     resident window, no dictionary, no threads. A test creates what it needs, and hands a
//     FakeApplication (fake_application.h) to whatever asks the application for something;
//   - the image handlers are registered; TestSettingsStore() is the (empty) user's config file of
//     the temporary home, as the program opens it, so LoadSettings on it reads the defaults;
//   - BuildDir() holds the dictionaries/ and skins/ of the build, as the program's directory
//     does, and TestUserDir() is an existing user data directory in the temporary home;
//   - log messages go to stderr instead of message boxes (use LogCapture to look at them);
//   - an event loop is active, so CallAfter, timers and wxYield work; there is no main loop,
//     so drive the program with PumpEventsUntil / PumpEventsFor.
// The temporary home is removed at the end unless ORVIK_KEEP_TEST_HOME is set.
#pragma once

#include <wx/string.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "log_capture.h"

class ConfigFile;
class wxApp;
class wxDialog;

// The application object of the test process. The support library's own makes a plain wxApp;
// a test that needs another (the application's own tests) defines this function itself.
wxApp* CreateTestApp();

// Handles events until done() is true (checked before each round) or timeoutMs pass; returns
// the last value of done().
bool PumpEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Handles events for the given time.
void PumpEventsFor(int ms);

// The temporary home directory of this test process.
wxString TestHomeDir();
// The user data directory in it (created before the tests run).
wxString TestUserDir();
// The settings store of the test process: the user's config file in the temporary home, opened
// on first use and kept for the whole run.
ConfigFile& TestSettingsStore();
// Takes the keys out of the test store's file and opens the store anew: call it while nothing
// holds the store (no frame of a test lives).
void ForgetTestSettings(std::initializer_list<const char*> keys);
// ORVIK_SOURCE_DIR and ORVIK_BUILD_DIR, falling back to the working directory.
wxString SourceDir();
wxString BuildDir();

// Runs action once a modal dialog is shown (checked every 20 ms for up to timeoutMs). Call it
// before the code that runs the dialog modally; the action can then press keys, set controls
// and end the dialog with EndModal.
void WhenModalDialogShown(const std::function<void(wxDialog&)>& action, int timeoutMs = 5000);

// Runs a program (no shell) with ChildProcess and waits for it (at most a minute, then it is
// stopped), this process's events flowing meanwhile; returns its exit code, or -1 when it
// could not be started or did not end. Its standard output is appended to *output when given.
int RunProgram(const std::vector<wxString>& args, wxString* output = nullptr);
