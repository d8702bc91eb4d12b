// SPDX-License-Identifier: GPL-3.0-or-later
// The crash report offered when the program meets a fatal signal and no fresh image could be
// started for it. Runs inside the library's signal handling on the GUI thread; the process ends
// when this returns.
#include "crash/crash_report.h"
#include "crash/fatal_error_dialog.h"
#include "language/translation.h"
#include "orv_app.h"

void OrvApp::OnFatalException() {
    const wxString path = AskWhereToSaveCrashReport(wxDateTime::Now());
    // A report that cannot be written is not reported: the process ends either way.
    if (!path.empty()) WriteCrashReport(path, LastFatalSignal());
}
