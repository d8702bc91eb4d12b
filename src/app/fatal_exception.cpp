// The crash report offered when the program meets a fatal signal. Runs inside the library's
// signal handling on the GUI thread; the process ends when this returns.
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/gdicmn.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>

#include "crash/crash_report.h"
#include "crash/fatal_error_dialog.h"
#include "orv_app.h"

void OrvApp::OnFatalException() {
    FatalErrorDialog dialog;
    if (dialog.ShowModal() != wxID_SAVE) return;
    wxString documents;
    wxGetEnv("XDG_DOCUMENTS_DIR", &documents);
    const wxString folder =
        CrashReportFolder(documents, wxStandardPaths::Get().GetDocumentsDir(), wxGetHomeDir());
    wxFileDialog files(nullptr, wxString::FromUTF8("Запиши репорта под името..."), folder,
                       kCrashReportFileName, kCrashReportWildcard,
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // GTK's chooser takes its own saved or font-based size when it appears, which can be taller
    // than a small screen, and the library cannot resize it: once it is up, it is given a size
    // that fits the work area, in the middle of it.
    const wxRect area = wxGetClientDisplayRect();
    const wxSize size(std::min(760, area.width * 9 / 10), std::min(560, area.height * 9 / 10));
    const wxRect place(area.GetPosition() + (area.GetSize() - size) / 2, size);
    files.CallAfter([&files, place] {
        GtkWindow* window = GTK_WINDOW(files.GetHandle());
        gtk_window_resize(window, place.width, place.height);
        gtk_window_move(window, place.x, place.y);
    });
    if (files.ShowModal() != wxID_OK) return;
    // A report that cannot be written is not reported: the process ends either way.
    WriteCrashReport(files.GetPath(), LastFatalSignal());
}
