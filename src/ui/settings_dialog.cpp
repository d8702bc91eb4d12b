#include "settings_dialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "hotkey_entry.h"
#include "language/translation.h"
#include "settings/settings.h"

SettingsDialog::SettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Методи за активиране"));
    wxWindow* box = group->GetStaticBox();

    mouseGesturesBox = new wxCheckBox(box, wxID_ANY, Tr("Разпознавай жестове с мишката"),
                                      wxDefaultPosition, wxDefaultSize, 0);
    monitorClipboardBox = new wxCheckBox(box, wxID_ANY, Tr("Следи и превеждай clipboard-a"),
                                         wxDefaultPosition, wxDefaultSize, 0);
    group->Add(mouseGesturesBox, 0, wxALL, 5);
    group->Add(monitorClipboardBox, 0, wxALL, 5);

    auto* label =
        new wxStaticText(box, wxID_ANY, Tr("Бърз клавиш:"), wxDefaultPosition, wxDefaultSize, 0);
    hotkeyEntry = new HotkeyEntry(box, wxID_ANY);
    // The label stands above the box. (Vertical centring means nothing in a vertical row.)
    auto* row = new wxBoxSizer(wxVERTICAL);
    row->Add(label, 0, wxBOTTOM, 2);
    row->Add(hotkeyEntry, 0, wxEXPAND, 0);
    group->Add(row, 0, wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Общи"));
    wxWindow* generalBox = general->GetStaticBox();
    startWithSessionBox =
        new wxCheckBox(generalBox, wxID_ANY, Tr("Стартирай при влизане в системата"));
    onlineServiceBox =
        new wxCheckBox(generalBox, wxID_ANY,
                       Tr("Използвай онлайн услугата (нови версии, липсващи думи, реклама)"));
    general->Add(startWithSessionBox, 0, wxALL, 5);
    general->Add(onlineServiceBox, 0, wxALL, 5);

    wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL);
    // GTK's stock labels follow the system's language, not the program's: named here so that
    // the whole dialog speaks one language.
    if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetLabel(Tr("Добре"));
    if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->SetLabel(Tr("Отказ"));
    top->Add(group, 0, wxEXPAND | wxALL, 10);
    top->Add(general, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    if (buttons) top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);

    // The first key combination pressed goes to the shortcut box.
    hotkeyEntry->SetFocus();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::LoadFrom(const Settings& settings, bool startsWithSession) {
    mouseGesturesBox->SetValue(settings.mouseGestures);
    monitorClipboardBox->SetValue(settings.monitorClipboard);
    startWithSessionBox->SetValue(startsWithSession);
    onlineServiceBox->SetValue(settings.onlineService);
    hotkeyEntry->hotkey = settings.hotkey;
    hotkeyEntry->UpdateText();
}
