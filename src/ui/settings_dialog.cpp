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
    auto* group =
        new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("Методи за активиране"));
    wxWindow* box = group->GetStaticBox();

    mouseGesturesBox =
        new wxCheckBox(box, wxID_ANY, wxString::FromUTF8("Разпознавай жестове с мишката"),
                       wxDefaultPosition, wxDefaultSize, 0);
    monitorClipboardBox =
        new wxCheckBox(box, wxID_ANY, wxString::FromUTF8("Следи и превеждай clipboard-a"),
                       wxDefaultPosition, wxDefaultSize, 0);
    group->Add(mouseGesturesBox, 0, wxALL, inner);
    group->Add(monitorClipboardBox, 0, wxLEFT | wxRIGHT | wxBOTTOM, inner);

    auto* label = new wxStaticText(box, wxID_ANY, wxString::FromUTF8("Бърз клавиш:"),
                                   wxDefaultPosition, wxDefaultSize, 0);
    // The box sizes itself to the longest combination; the row keeps that as its least width.
    hotkeyEntry = new HotkeyEntry(box, wxID_ANY);
    // The label stands above the box. (Vertical centring means nothing in a vertical row.)
    auto* row = new wxBoxSizer(wxVERTICAL);
    row->Add(label, 0, wxBOTTOM, inner / 2);
    row->Add(hotkeyEntry, 0, wxEXPAND, 0);
    group->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, inner);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("Общи"));
    wxWindow* generalBox = general->GetStaticBox();
    startWithSessionBox = new wxCheckBox(generalBox, wxID_ANY,
                                         wxString::FromUTF8("Стартирай при влизане в системата"));
    onlineServiceBox = new wxCheckBox(
        generalBox, wxID_ANY,
        wxString::FromUTF8("Използвай онлайн услугата (нови версии, липсващи думи, реклама)"));
    general->Add(startWithSessionBox, 0, wxALL, inner);
    general->Add(onlineServiceBox, 0, wxLEFT | wxRIGHT | wxBOTTOM, inner);
    auto* skinLabel = new wxStaticText(generalBox, wxID_ANY, wxString::FromUTF8("Облик:"));
    skinChoice = new wxChoice(generalBox, wxID_ANY);
    skinChoice->Append(wxString::FromUTF8("Като работния плот"), new wxStringClientData());
    skinChoice->Append(wxString::FromUTF8("Светъл"), new wxStringClientData(kDefaultSkinName));
    skinChoice->Append(wxString::FromUTF8("Тъмен"), new wxStringClientData(kDarkSkinName));
    skinChoice->SetSelection(0);
    auto* skinRow = new wxBoxSizer(wxHORIZONTAL);
    skinRow->Add(skinLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, inner);
    skinRow->Add(skinChoice, 1, wxALIGN_CENTER_VERTICAL, 0);
    general->Add(skinRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, inner);

    wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL);
    // GTK's stock labels follow the system's language, not the program's: named here so that
    // the whole dialog speaks one language.
    if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->SetLabel(wxString::FromUTF8("Отказ"));
    top->Add(group, 0, wxEXPAND | wxALL, outer);
    top->Add(general, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    if (buttons) top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    SetSizerAndFit(top);

    // The first key combination pressed goes to the shortcut box.
    hotkeyEntry->SetFocus();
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
    const int i = skinChoice->GetSelection();
    if (i == wxNOT_FOUND) return wxString();
    return static_cast<wxStringClientData*>(skinChoice->GetClientObject(i))->GetData();
}

void SettingsDialog::LoadFrom(const Settings& settings, bool startsWithSession) {
    mouseGesturesBox->SetValue(settings.mouseGestures);
    monitorClipboardBox->SetValue(settings.monitorClipboard);
    startWithSessionBox->SetValue(startsWithSession);
    onlineServiceBox->SetValue(settings.onlineService);
    hotkeyEntry->hotkey = settings.hotkey;
    int skin = wxNOT_FOUND;
    for (unsigned i = 0; i < skinChoice->GetCount(); ++i)
        if (static_cast<wxStringClientData*>(skinChoice->GetClientObject(i))->GetData() ==
            settings.skin)
            skin = static_cast<int>(i);
    if (skin == wxNOT_FOUND)
        skin = skinChoice->Append(settings.skin, new wxStringClientData(settings.skin));
    skinChoice->SetSelection(skin);
    hotkeyEntry->UpdateText();
}
