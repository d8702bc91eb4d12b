// The crash report offered when the program meets a fatal signal. Runs inside the library's
// signal handling on the GUI thread; the process ends when this returns.
#include <wx/filedlg.h>

#include "crash/crash_report.h"
#include "crash/fatal_error_dialog.h"
#include "language/translation.h"
#include "orv_app.h"

void OrvApp::OnFatalException() {
    FatalErrorDialog dialog;
    if (dialog.ShowModal() != wxID_SAVE) return;
    wxFileDialog files(nullptr, Tr("Запиши репорта под името..."), wxEmptyString,
                       kCrashReportFileName, kCrashReportWildcard, wxFD_SAVE, wxDefaultPosition);
    if (files.ShowModal() != wxID_OK) return;
    // A report that cannot be written is not reported: the process ends either way.
    WriteCrashReport(files.GetPath(), LastFatalSignal());
}
