// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/clntdata.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "frame_placement.h"
#include "hotkey_entry.h"
#include "language/translation.h"
#include "settings/settings.h"
#include "skin/skin.h"

// Lays out the settings dialog and carries values between its controls and the caller. The
// constructor builds the groups with starting values; LoadFrom, ListDictionaries and
// SetClearHistory then fill them from outside, and the Chosen methods read back what the user
// picked. m_dictionaries stands behind the dictionary list: MoveDictionary keeps its order
// current, while its ticks lag behind the control until ChosenDictionaries copies them over.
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
    // The first row has room on all sides and the later ones none on top, so neighbouring rows
    // stand 6 pixels apart and not 12.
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
    // Where the desktop's portal offers no global shortcut, the desktop's own key settings are
    // the one way a key reaches the program while a Wayland window has the focus.
    auto* desktopKeyHint = new wxStaticText(
        box, wxID_ANY,
        Tr("Под Wayland, ако клавишът не действа, свържете клавиш в настройките на работния "
           "плот с командата „orvik-msg translate-selection“."));
    // Left on one line, this long hint would set the width of the whole dialog when it is fitted
    // to its contents.
    desktopKeyHint->Wrap(FromDIP(360));
    group->Add(desktopKeyHint, 0, wxLEFT | wxRIGHT | wxBOTTOM, inner);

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
    // Each entry carries a skin name as client data, which the control owns and frees. ChosenSkin
    // and LoadFrom go by that name, so the labels can be translated freely.
    m_skinChoice->Append(Tr("Като работния плот"), new wxStringClientData());
    m_skinChoice->Append(Tr("Светъл"), new wxStringClientData(kDefaultSkinName));
    m_skinChoice->Append(Tr("Тъмен"), new wxStringClientData(kDarkSkinName));
    m_skinChoice->SetSelection(0);
    auto* skinRow = new wxBoxSizer(wxHORIZONTAL);
    skinRow->Add(skinLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, inner);
    skinRow->Add(m_skinChoice, 1, wxALIGN_CENTER_VERTICAL, 0);
    general->Add(skinRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, inner);
    m_speechBox = new wxCheckBox(generalBox, wxID_ANY, Tr("Произнасяй думите (Ctrl+P)"));
    m_voiceChoice = new wxChoice(generalBox, wxID_ANY);
    m_voiceChoice->Append(Tr("Британско произношение"));
    m_voiceChoice->Append(Tr("Американско произношение"));
    m_voiceChoice->SetSelection(0);
    // The voice can be picked only while speech is ticked. SetValue sends no checkbox event, so
    // LoadFrom has to set the same state itself.
    m_speechBox->Bind(wxEVT_CHECKBOX,
                      [this](wxCommandEvent& event) { m_voiceChoice->Enable(event.IsChecked()); });
    auto* speechRow = new wxBoxSizer(wxHORIZONTAL);
    speechRow->Add(m_speechBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, inner);
    speechRow->Add(m_voiceChoice, 1, wxALIGN_CENTER_VERTICAL, 0);
    general->Add(speechRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, inner);

    auto* history = new wxStaticBoxSizer(wxVERTICAL, this, Tr("История"));
    wxWindow* historyBox = history->GetStaticBox();
    m_keepHistoryBox = new wxCheckBox(historyBox, wxID_ANY, Tr("Пази търсените думи"));
    history->Add(m_keepHistoryBox, 0, wxALL, inner);
    auto* limitRow = new wxBoxSizer(wxHORIZONTAL);
    limitRow->Add(new wxStaticText(historyBox, wxID_ANY, Tr("Най-много думи:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, inner);
    // The range starts at 1, so a limit of zero cannot be entered; keeping no history is what the
    // tick box is for.
    m_historyLimitBox =
        new wxSpinCtrl(historyBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                       wxSP_ARROW_KEYS, 1, static_cast<int>(Settings::kMaxHistoryLimit),
                       static_cast<int>(Settings::kDefaultHistoryLimit));
    limitRow->Add(m_historyLimitBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, inner);
    auto* clear = new wxButton(historyBox, wxID_ANY, Tr("Изчисти историята"));
    m_clearHistoryButton = clear;
    // Stays off until SetClearHistory supplies a function to call.
    clear->Disable();
    clear->Bind(wxEVT_BUTTON, &SettingsDialog::OnClearHistory, this);
    limitRow->Add(clear, 0, wxALIGN_CENTER_VERTICAL, 0);
    history->Add(limitRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, inner);
    // English-English dictionaries answer where no other does even when not ticked: a tick
    // shows them on every page.
    auto* dictionaries = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Речници"));
    wxWindow* dictionariesBox = dictionaries->GetStaticBox();
    // Only the height is fixed; in the row the list takes the width that the move buttons leave.
    m_dictionaryList =
        new wxCheckListBox(dictionariesBox, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(90)));
    auto* up = new wxButton(dictionariesBox, wxID_UP, Tr("Нагоре"));
    auto* down = new wxButton(dictionariesBox, wxID_DOWN, Tr("Надолу"));
    up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDictionary(-1); });
    down->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDictionary(1); });
    auto* moves = new wxBoxSizer(wxVERTICAL);
    moves->Add(up, 0, wxEXPAND | wxBOTTOM, inner);
    moves->Add(down, 0, wxEXPAND, 0);
    auto* dictionaryRow = new wxBoxSizer(wxHORIZONTAL);
    dictionaryRow->Add(m_dictionaryList, 1, wxEXPAND | wxRIGHT, inner);
    dictionaryRow->Add(moves, 0, 0, 0);
    dictionaries->Add(dictionaryRow, 0, wxEXPAND | wxALL, inner);

    wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL);
    // GTK's stock labels follow the system's language, not the program's: named here so that
    // the whole dialog speaks one language.
    if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetLabel(Tr("Добре"));
    if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->SetLabel(Tr("Отказ"));
    top->Add(group, 0, wxEXPAND | wxALL, outer);
    top->Add(general, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    top->Add(history, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    top->Add(dictionaries, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    if (buttons) top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    // Fits the dialog to its contents and makes that its least size, so the groups and buttons
    // must be in the sizer by now.
    SetSizerAndFit(top);

    // The first key combination pressed goes to the shortcut box.
    m_hotkeyEntry->SetFocus();
}

SettingsDialog::~SettingsDialog() = default;

// Centres the dialog on the window or, when that is null or hidden, in the display area under the
// mouse pointer. The window's midpoint picks the display: one that starts at x 100 and is 600 wide
// is judged by x 400, even if it reaches onto a second display.
void SettingsDialog::CentreOver(const wxWindow* window) {
    const bool shown = window && window->IsShown();
    const wxRect over = shown ? window->GetScreenRect() : wxRect();
    const wxPoint middle = shown ? over.GetPosition() + over.GetSize() / 2 : wxGetMousePosition();
    const wxRect area = DisplayAreaAt(middle);
    // The leading "::" picks the free function; the bare name would find this method.
    Move(::CentreOver(shown ? over : area, GetSize(), area));
}

// Takes over the shelf in the order given. The first row is selected so that the move buttons have
// something to act on at once; an empty shelf has no row to select.
void SettingsDialog::ListDictionaries(Shelf dictionaries) {
    m_dictionaries = std::move(dictionaries);
    ShowDictionaries();
    if (!m_dictionaries.empty()) m_dictionaryList->SetSelection(0);
}

// Rebuilds the rows from m_dictionaries in the same order, so that a row number is also an index
// into the shelf. Clear drops the ticks and the selection: a caller must save changed ticks
// beforehand and select a row afterwards.
void SettingsDialog::ShowDictionaries() {
    m_dictionaryList->Clear();
    for (const ShelfDictionary& d : m_dictionaries) {
        const int row = m_dictionaryList->Append(d.name + " (" + d.languages + ")");
        m_dictionaryList->Check(row, d.enabled);
    }
}

// Copies the ticks from the control into m_dictionaries, relying on one row for each entry. The
// reference returned is to the dialog's own shelf, which later moves and calls change, so a caller
// that outlives the dialog needs a copy.
const Shelf& SettingsDialog::ChosenDictionaries() {
    for (size_t i = 0; i < m_dictionaries.size(); ++i)
        m_dictionaries[i].enabled = m_dictionaryList->IsChecked(static_cast<unsigned>(i));
    return m_dictionaries;
}

// Swaps the selected dictionary with its neighbour. With three rows and row 2 selected, a step of
// -1 swaps rows 2 and 1, while a step of 1 leads to row 3, which does not exist, and nothing
// changes.
void SettingsDialog::MoveDictionary(int step) {
    const int from = m_dictionaryList->GetSelection();
    const int to = from + step;
    // The test of "from" is needed on its own: with nothing selected it is -1, and a step of 1
    // would lead to 0, which looks like a valid row.
    if (from == wxNOT_FOUND || to < 0 || to >= static_cast<int>(m_dictionaries.size())) return;
    // Saves the ticks before the swap, so that each moves along with its dictionary. Otherwise
    // ShowDictionaries would redraw old ticks over those the user has just changed.
    ChosenDictionaries();
    std::swap(m_dictionaries[from], m_dictionaries[to]);
    ShowDictionaries();
    // The selection follows the moved dictionary, so that pressing the button again carries it
    // further.
    m_dictionaryList->SetSelection(to);
}

// Goes by the order in which the constructor appended the voices: index 1 is the American one, and
// anything else, no selection included, counts as British.
wxString SettingsDialog::ChosenVoice() const {
    return m_voiceChoice->GetSelection() == 1 ? Settings::kAmericanVoice : Settings::kBritishVoice;
}

wxString SettingsDialog::ChosenSkin() const {
    const int i = m_skinChoice->GetSelection();
    if (i == wxNOT_FOUND) return wxString();
    // The cast holds because each entry, here and in LoadFrom, is appended with a
    // wxStringClientData.
    return static_cast<wxStringClientData*>(m_skinChoice->GetClientObject(i))->GetData();
}

// Shows the given settings in the controls. Whether the program starts with the session comes as a
// separate argument; the dictionaries and the clearing function have setters of their own.
void SettingsDialog::LoadFrom(const Settings& settings, bool startsWithSession) {
    m_mouseGesturesBox->SetValue(settings.mouseGestures);
    m_monitorClipboardBox->SetValue(settings.monitorClipboard);
    m_startWithSessionBox->SetValue(startsWithSession);
    m_onlineServiceBox->SetValue(settings.onlineService);
    m_speechBox->SetValue(settings.speech);
    m_voiceChoice->SetSelection(settings.speechVoice == Settings::kAmericanVoice ? 1 : 0);
    m_voiceChoice->Enable(settings.speech);
    m_hotkeyEntry->SetHotkey(settings.hotkey);
    m_keepHistoryBox->SetValue(settings.keepHistory);
    m_historyLimitBox->SetValue(static_cast<int>(settings.historyLimit));
    int skin = wxNOT_FOUND;
    for (unsigned i = 0; i < m_skinChoice->GetCount(); ++i)
        if (static_cast<wxStringClientData*>(m_skinChoice->GetClientObject(i))->GetData() ==
            settings.skin)
            skin = static_cast<int>(i);
    // A skin that the list does not offer gets an entry of its own, labelled with its bare name,
    // so that ChosenSkin returns it unchanged unless the user picks another. It lands at index 3,
    // after the three built-in entries; a later load with the same name finds it and adds no
    // second one.
    if (skin == wxNOT_FOUND)
        skin = m_skinChoice->Append(settings.skin, new wxStringClientData(settings.skin));
    m_skinChoice->SetSelection(skin);
}

// Sets what the button runs once the user confirms. An empty function turns the button off.
void SettingsDialog::SetClearHistory(std::function<void()> clear) {
    m_clearHistory = std::move(clear);
    m_clearHistoryButton->Enable(static_cast<bool>(m_clearHistory));
}

void SettingsDialog::OnClearHistory(wxCommandEvent&) {
    // Calling an empty std::function would throw.
    if (!m_clearHistory) return;
    // Favourites stay: they have remove buttons of their own.
    wxMessageDialog question(this,
                             Tr("Да се изтрият ли всички думи от историята? Любимите остават."),
                             Tr("История"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    // GTK's stock Yes and No would speak the system's language, as the dialog's own would.
    question.SetYesNoLabels(Tr("Изчисти историята"), Tr("Отказ"));
    // Any result but Yes leaves the history alone, however the question was closed.
    if (question.ShowModal() != wxID_YES) return;
    // The function is kept after the call, but the button is then disabled until SetClearHistory
    // is called again.
    m_clearHistory();
    // The button had the focus, and a disabled one keeps none: without a move the keyboard
    // would reach no box, and Escape would not even end the dialog.
    m_clearHistoryButton->Disable();
    m_keepHistoryBox->SetFocus();
}
