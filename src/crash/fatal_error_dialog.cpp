#include "fatal_error_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

const char kCrashReportAddress[] = "orvik-crash@users.noreply.example.org";

FatalErrorDialog::FatalErrorDialog()
    : wxDialog(nullptr, wxID_ANY, wxString::FromUTF8("Фатална грешка"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE, wxDialogNameStr) {
    Bind(wxEVT_BUTTON, &FatalErrorDialog::OnSaveReport, this, wxID_SAVE);
    Bind(wxEVT_BUTTON, &FatalErrorDialog::OnCancelReport, this, wxID_CANCEL);
    const wxIcon icon = wxArtProvider::GetIcon(wxART_ERROR, wxART_OTHER);
    if (icon.IsOk()) SetIcon(icon);

    auto* top = new wxBoxSizer(wxVERTICAL);
    const wxString text = wxString::FromUTF8(
                              "Програмата достигна до състояние на фатална грешка\n"
                              "и изпълнението й ще бъде прекратено.\n\n"
                              "Можете да ни помогнете за отсраняването на проблема\n"
                              "като изпратите машинен репорт за грешката.\n\n"
                              "След избирането на опцията 'Запиши репорт' ще бъде\n"
                              "генериран малък файл, който можете да изпратите на\n") +
                          kCrashReportAddress;
    auto* message = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0);
    top->Add(message, 1, wxALL, 10);

    // Alignment along a box sizer's own direction means nothing to it (and wx asserts on it),
    // so the buttons are kept to the right by the outer sizer alone.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_SAVE, wxString::FromUTF8("Запиши репорт")), 0, wxRIGHT,
                 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Отказ")), 0, wxRIGHT, 10);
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
