// SPDX-License-Identifier: GPL-3.0-or-later
// The crash report: a text file with the signal, the time, the program's version and the call
// stack, written when the user asks for it after a fatal signal.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <string>

// The default name of the report file of a crash at the given time,
// "orvik-crash-YYYYMMDD-HHMMSS.txt" in local time, and the file dialog's filter. Named by the
// time, not the version, so that reports of several crashes sit side by side in the order they
// came; the version is inside.
wxString CrashReportFileName(const wxDateTime& time);
extern const char kCrashReportWildcard[];

// The folder the report's save dialog starts in: $XDG_DOCUMENTS_DIR (given as the variable's
// value, or the desktop's documents folder) when it is an existing folder, else the home
// folder. The working directory is no choice: for an installed program it is the skin's
// folder, which the user cannot write to.
wxString CrashReportFolder(const wxString& documentsVariable, const wxString& documentsDir,
                           const wxString& homeDir);

// Keeps the number of the fatal signal and the call stack where it hit for the report. Call
// right after wxHandleFatalExceptions(true): the library's handler still runs, now told which
// signal came. On the GUI thread both handlers run on an alternate stack, so a blown stack is
// reported too.
// Call it on the GUI thread: the library's handler, whose dialog can only run there, is used
// only for a fault on that thread.
void RememberFatalSignals();
// From then on a fatal signal on any thread writes the report into a temporary file and
// replaces the process with program "--crash-report FILE": a fresh image, with a whole stack and
// heap, shows the dialog (see OfferCrashReport). Only when that cannot be done does the
// library's handler show it in the damaged process (for a fault on the GUI thread; on another
// thread the process ends as the signal would end it).
void ShowCrashReportsFromAFreshImage(const std::string& program);
extern const char kCrashReportSwitch[];  // "--crash-report"

// The signal being handled, or 0 when none was recorded.
int LastFatalSignal();

// The call stack of the calling thread, one frame a line, with function names and source
// locations where the executable has them.
wxString CurrentStackText();

// The report's text.
wxString FormatCrashReport(int signal, const wxDateTime& time, const wxString& version,
                           const wxString& stack);

// Creates or empties the file and writes the report into it, with the stack where the fatal
// signal hit (the current one when none came); returns
// whether every write and the close succeeded.
bool WriteCrashReport(const wxString& path, int signal);
