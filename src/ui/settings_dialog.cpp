#include "settings_dialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clntdata.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "frame_placement.h"
#include "hotkey_entry.h"
#include "language/translation.h"
#include "settings/settings.h"
#include "skin/skin.h"

SettingsDialog::SettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name) {
    // Spacing in the desktop's usual steps: 12 pixels around groups and the dialog's edge,
    // 6 between the rows of a group.
    const int outer = FromDIP(12);
    const int inner = FromDIP(6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Методи за активиране"));
    wxWindow* box = group->GetStaticBox();

    m_mouseGesturesBox = new wxCheckBox(box, wxID_ANY, Tr("Разпознавай жестове с мишката"),
                                        wxDefaultPosition, wxDefaultSize, 0);
    m_monitorClipboardBox =
        new wxCheckBox(box, wxID_ANY, Tr("Следи буфера за обмен и превеждай копираното"),
                       wxDefaultPosition, wxDefaultSize, 0);
    group->Add(m_mouseGesturesBox, 0, wxALL, inner);
    group->Add(m_monitorClipboardBox, 0, wxLEFT | wxRIGHT | wxBOTTOM, inner);

    auto* label =
        new wxStaticText(box, wxID_ANY, Tr("Бърз клавиш:"), wxDefaultPosition, wxDefaultSize, 0);
    // The box sizes itself to the longest combination; the row keeps that as its least width.
    m_hotkeyEntry = new HotkeyEntry(box, wxID_ANY);
    // The label stands above the box. (Vertical centring means nothing in a vertical row.)
    auto* row = new wxBoxSizer(wxVERTICAL);
    row->Add(label, 0, wxBOTTOM, inner / 2);
    row->Add(m_hotkeyEntry, 0, wxEXPAND, 0);
    group->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, inner);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Общи"));
    wxWindow* generalBox = general->GetStaticBox();
    m_startWithSessionBox =
        new wxCheckBox(generalBox, wxID_ANY, Tr("Стартирай при влизане в системата"));
    m_onlineServiceBox =
        new wxCheckBox(generalBox, wxID_ANY,
                       Tr("Използвай онлайн услугата (нови версии, липсващи думи, реклама)"));
    general->Add(m_startWithSessionBox, 0, wxALL, inner);
    general->Add(m_onlineServiceBox, 0, wxLEFT | wxRIGHT | wxBOTTOM, inner);
    auto* skinLabel = new wxStaticText(generalBox, wxID_ANY, Tr("Облик:"));
    m_skinChoice = new wxChoice(generalBox, wxID_ANY);
    m_skinChoice->Append(Tr("Като работния плот"), new wxStringClientData());
    m_skinChoice->Append(Tr("Светъл"), new wxStringClientData(kDefaultSkinName));
    m_skinChoice->Append(Tr("Тъмен"), new wxStringClientData(kDarkSkinName));
    m_skinChoice->SetSelection(0);
    auto* skinRow = new wxBoxSizer(wxHORIZONTAL);
    skinRow->Add(skinLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, inner);
    skinRow->Add(m_skinChoice, 1, wxALIGN_CENTER_VERTICAL, 0);
    general->Add(skinRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, inner);

    wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL);
    // GTK's stock labels follow the system's language, not the program's: named here so that
    // the whole dialog speaks one language.
    if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetLabel(Tr("Добре"));
    if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->SetLabel(Tr("Отказ"));
    top->Add(group, 0, wxEXPAND | wxALL, outer);
    top->Add(general, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    if (buttons) top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    SetSizerAndFit(top);

    // The first key combination pressed goes to the shortcut box.
    m_hotkeyEntry->SetFocus();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::CentreOver(const wxWindow* window) {
    const bool shown = window && window->IsShown();
    const wxRect over = shown ? window->GetScreenRect() : wxRect();
    const wxPoint middle = shown ? over.GetPosition() + over.GetSize() / 2 : wxGetMousePosition();
    const wxRect area = DisplayAreaAt(middle);
    Move(::CentreOver(shown ? over : area, GetSize(), area));
}

wxString SettingsDialog::ChosenSkin() const {
    const int i = m_skinChoice->GetSelection();
    if (i == wxNOT_FOUND) return wxString();
    return static_cast<wxStringClientData*>(m_skinChoice->GetClientObject(i))->GetData();
}

void SettingsDialog::LoadFrom(const Settings& settings, bool startsWithSession) {
    m_mouseGesturesBox->SetValue(settings.mouseGestures);
    m_monitorClipboardBox->SetValue(settings.monitorClipboard);
    m_startWithSessionBox->SetValue(startsWithSession);
    m_onlineServiceBox->SetValue(settings.onlineService);
    m_hotkeyEntry->SetHotkey(settings.hotkey);
    int skin = wxNOT_FOUND;
    for (unsigned i = 0; i < m_skinChoice->GetCount(); ++i)
        if (static_cast<wxStringClientData*>(m_skinChoice->GetClientObject(i))->GetData() ==
            settings.skin)
            skin = static_cast<int>(i);
    if (skin == wxNOT_FOUND)
        skin = m_skinChoice->Append(settings.skin, new wxStringClientData(settings.skin));
    m_skinChoice->SetSelection(skin);
}
