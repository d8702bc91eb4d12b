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

    m_mouseGesturesBox =
        new wxCheckBox(box, wxID_ANY, Tr("Разпознавай жестове с мишката"),
                       wxDefaultPosition, wxDefaultSize, 0);
    m_monitorClipboardBox =
        new wxCheckBox(box, wxID_ANY, Tr("Следи и превеждай clipboard-a"),
                       wxDefaultPosition, wxDefaultSize, 0);
    group->Add(m_mouseGesturesBox, 0, wxALL, 5);
    group->Add(m_monitorClipboardBox, 0, wxALL, 5);

    auto* label = new wxStaticText(box, wxID_ANY, Tr("Бърз клавиш:"),
                                   wxDefaultPosition, wxDefaultSize, 0);
    m_hotkeyEntry = new HotkeyEntry(box, wxID_ANY);
    // The label stands above the box. (Vertical centring means nothing in a vertical row.)
    auto* row = new wxBoxSizer(wxVERTICAL);
    row->Add(label, 0, wxBOTTOM, 2);
    row->Add(m_hotkeyEntry, 0, wxEXPAND, 0);
    group->Add(row, 0, wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Общи"));
    wxWindow* generalBox = general->GetStaticBox();
    m_startWithSessionBox = new wxCheckBox(generalBox, wxID_ANY,
                                           Tr("Стартирай при влизане в системата"));
    m_onlineServiceBox = new wxCheckBox(
        generalBox, wxID_ANY,
        Tr("Използвай онлайн услугата (нови версии, липсващи думи, реклама)"));
    general->Add(m_startWithSessionBox, 0, wxALL, 5);
    general->Add(m_onlineServiceBox, 0, wxALL, 5);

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
    m_hotkeyEntry->SetFocus();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::LoadFrom(const Settings& settings, bool startsWithSession) {
    m_mouseGesturesBox->SetValue(settings.mouseGestures);
    m_monitorClipboardBox->SetValue(settings.monitorClipboard);
    m_startWithSessionBox->SetValue(startsWithSession);
    m_onlineServiceBox->SetValue(settings.onlineService);
    m_hotkeyEntry->SetHotkey(settings.hotkey);
}
