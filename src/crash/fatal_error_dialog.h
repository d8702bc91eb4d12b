// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog that tells the user the program has crashed and offers to save a report.
#pragma once

#include <wx/dialog.h>

// The address that takes the crash reports, shown on the dialog's last line.
extern const char kCrashReportAddress[];

#include <wx/datetime.h>
#include <wx/string.h>

// The dialog, then, when the user asks to save the report, the file dialog for its name, which
// the crash's time suggests. The chosen path; empty when the user cancelled either.
wxString AskWhereToSaveCrashReport(const wxDateTime& crashTime);

// The crash dialog of a fresh image (orvik --crash-report FILE): saves a copy of the report in
// FILE where the user says, then removes FILE. False when it was not saved.
bool OfferCrashReport(const wxString& reportFile);

class FatalErrorDialog : public wxDialog {
  public:
    FatalErrorDialog();

    // End the modal run with wxID_SAVE or wxID_CANCEL.
    void OnSaveReport(wxCommandEvent& event);
    void OnCancelReport(wxCommandEvent& event);
};
