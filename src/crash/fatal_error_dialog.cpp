// SPDX-License-Identifier: GPL-3.0-or-later
#include "fatal_error_dialog.h"

#include <gtk/gtk.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>

#include "crash_report.h"
#include "language/translation.h"

const char kCrashReportAddress[] = "orvik-crash@users.noreply.example.org";

FatalErrorDialog::FatalErrorDialog()
    : wxDialog(nullptr, wxID_ANY, Tr("Фатална грешка"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, wxDialogNameStr) {
    Bind(wxEVT_BUTTON, &FatalErrorDialog::OnSaveReport, this, wxID_SAVE);
    Bind(wxEVT_BUTTON, &FatalErrorDialog::OnCancelReport, this, wxID_CANCEL);
    const wxIcon icon = wxArtProvider::GetIcon(wxART_ERROR, wxART_OTHER);
    if (icon.IsOk()) SetIcon(icon);

    auto* top = new wxBoxSizer(wxVERTICAL);
    const wxString text = Tr("Възникна фатална грешка и програмата ще бъде затворена.\n\n"
                             "Можеш да ни помогнеш да я отстраним, като ни изпратиш\n"
                             "доклад за срива. Бутонът „Запиши доклада“ записва\n"
                             "малък текстов файл, който можеш да изпратиш на\n") +
                          kCrashReportAddress;
    auto* message = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0);
    top->Add(message, 1, wxALL, 10);

    // Alignment along a box sizer's own direction means nothing to it (and wx asserts on it),
    // so the buttons are kept to the right by the outer sizer alone.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_SAVE, Tr("Запиши доклада")), 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, Tr("Отказ")), 0, wxRIGHT, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    // In the middle of the screen: without a window manager nobody else would move it from the
    // top-left corner.
    Centre();
}

void FatalErrorDialog::OnSaveReport(wxCommandEvent&) {
    EndModal(wxID_SAVE);
}

void FatalErrorDialog::OnCancelReport(wxCommandEvent&) {
    EndModal(wxID_CANCEL);
}

wxString AskWhereToSaveCrashReport(const wxDateTime& crashTime) {
    FatalErrorDialog dialog;
    if (dialog.ShowModal() != wxID_SAVE) return wxString();
    wxString documents;
    wxGetEnv("XDG_DOCUMENTS_DIR", &documents);
    const wxString folder =
        CrashReportFolder(documents, wxStandardPaths::Get().GetDocumentsDir(), wxGetHomeDir());
    wxFileDialog files(nullptr, Tr("Запиши доклада като"), folder, CrashReportFileName(crashTime),
                       kCrashReportWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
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
    if (files.ShowModal() != wxID_OK) return wxString();
    return files.GetPath();
}

bool OfferCrashReport(const wxString& reportFile) {
    // The report was written when the fault hit, moments before this image started.
    wxDateTime crashTime = wxFileName(reportFile).GetModificationTime();
    if (!crashTime.IsValid()) crashTime = wxDateTime::Now();
    const wxString path = AskWhereToSaveCrashReport(crashTime);
    wxLogNull quiet;  // a report that cannot be saved is not reported: nothing more can be done
    const bool saved = !path.empty() && wxCopyFile(reportFile, path, true);
    wxRemoveFile(reportFile);
    return saved;
}
