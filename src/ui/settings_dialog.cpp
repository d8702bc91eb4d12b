#include "settings_dialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "hotkey_entry.h"
#include "settings/settings.h"

SettingsDialog::SettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group =
        new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("Методи за активиране"));
    wxWindow* box = group->GetStaticBox();

    mouseGesturesBox =
        new wxCheckBox(box, wxID_ANY, wxString::FromUTF8("Разпознавай жестове с мишката"),
                       wxDefaultPosition, wxDefaultSize, 0);
    monitorClipboardBox =
        new wxCheckBox(box, wxID_ANY, wxString::FromUTF8("Следи и превеждай clipboard-a"),
                       wxDefaultPosition, wxDefaultSize, 0);
    group->Add(mouseGesturesBox, 0, wxALL, 5);
    group->Add(monitorClipboardBox, 0, wxALL, 5);

    auto* label = new wxStaticText(box, wxID_ANY, wxString::FromUTF8("Бърз клавиш:"),
                                   wxDefaultPosition, wxDefaultSize, 0);
    hotkeyEntry = new HotkeyEntry(box, wxID_ANY);
    // The label stands above the box. (Vertical centring means nothing in a vertical row.)
    auto* row = new wxBoxSizer(wxVERTICAL);
    row->Add(label, 0, wxBOTTOM, 2);
    row->Add(hotkeyEntry, 0, wxEXPAND, 0);
    group->Add(row, 0, wxALL, 5);

    wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL);
    top->Add(group, 0, wxALL, 10);
    if (buttons) top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);

    // The first key combination pressed goes to the shortcut box.
    hotkeyEntry->SetFocus();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::LoadFrom(const Settings& settings) {
    mouseGesturesBox->SetValue(settings.mouseGestures);
    monitorClipboardBox->SetValue(settings.monitorClipboard);
    hotkeyEntry->hotkey = settings.hotkey;
    hotkeyEntry->UpdateText();
}
