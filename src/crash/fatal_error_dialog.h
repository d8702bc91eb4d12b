// The dialog that tells the user the program has crashed and offers to save a report.
#pragma once

#include <wx/dialog.h>

// The address that takes the crash reports, shown on the dialog's last line.
extern const char kCrashReportAddress[];

class FatalErrorDialog : public wxDialog {
  public:
    FatalErrorDialog();

    // End the modal run with wxID_SAVE or wxID_CANCEL.
    void OnSaveReport(wxCommandEvent& event);
    void OnCancelReport(wxCommandEvent& event);
};
