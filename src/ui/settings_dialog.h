// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog: the two activation switches, the shortcut key, starting with the session,
// the online service, the skin and the dictionaries (ticked, in the reader's order).
#pragma once

#include <wx/dialog.h>

#include <functional>

#include "lookup/shelf.h"

class HotkeyEntry;
class Settings;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxSpinCtrl;

class SettingsDialog : public wxDialog {
  public:
    SettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = wxDialogNameStr);
    ~SettingsDialog() override;

    // Shows the values of the record, and whether the program starts with the session (which
    // lives outside the record, in the desktop's autostart directory).
    void LoadFrom(const Settings& settings, bool startsWithSession = false);
    // Lists the dictionaries (a shelf that only lists: none of them open) in their order, each
    // ticked as it is.
    void ListDictionaries(Shelf dictionaries);
    // Moves the dialog to the middle of the window when it is shown, else to the middle of the
    // display under the pointer, kept inside that display's work area. An explicit position,
    // since without a window manager nobody else places the dialog.
    void CentreOver(const wxWindow* window);
    // The skin chosen in the list: empty to follow the desktop, else the skin's name.
    wxString ChosenSkin() const;

    // The boxes, for reading what the user chose.
    HotkeyEntry* HotkeyBox() const { return m_hotkeyEntry; }
    wxCheckBox* MouseGesturesBox() const { return m_mouseGesturesBox; }
    wxCheckBox* MonitorClipboardBox() const { return m_monitorClipboardBox; }
    wxCheckBox* StartWithSessionBox() const { return m_startWithSessionBox; }
    wxCheckBox* OnlineServiceBox() const { return m_onlineServiceBox; }
    wxChoice* SkinChoice() const { return m_skinChoice; }
    wxCheckBox* KeepHistoryBox() const { return m_keepHistoryBox; }
    wxSpinCtrl* HistoryLimitBox() const { return m_historyLimitBox; }

    // What the history's clear button does, at once (it asks first); the button is disabled
    // while there is none.
    void SetClearHistory(std::function<void()> clear);
    wxCheckBox* SpeechBox() const { return m_speechBox; }
    // The English voice chosen: Settings::kBritishVoice or kAmericanVoice.
    wxString ChosenVoice() const;
    wxCheckListBox* DictionaryList() const { return m_dictionaryList; }
    // The dictionaries as the list shows them now: its order and its ticks.
    const Shelf& ChosenDictionaries();

  private:
    void OnClearHistory(wxCommandEvent& event);

    wxCheckBox* m_keepHistoryBox = nullptr;
    wxSpinCtrl* m_historyLimitBox = nullptr;
    wxWindow* m_clearHistoryButton = nullptr;
    std::function<void()> m_clearHistory;
    HotkeyEntry* m_hotkeyEntry = nullptr;
    wxCheckBox* m_mouseGesturesBox = nullptr;
    wxCheckBox* m_monitorClipboardBox = nullptr;
    wxCheckBox* m_startWithSessionBox = nullptr;
    wxCheckBox* m_onlineServiceBox = nullptr;
    // Following the desktop, the default (light) skin, the dark skin, and the record's own
    // skin when it names another.
    wxChoice* m_skinChoice = nullptr;
    wxCheckBox* m_speechBox = nullptr;
    wxChoice* m_voiceChoice = nullptr;  // British, American
    wxCheckListBox* m_dictionaryList = nullptr;
    Shelf m_dictionaries;

    // Moves the selected dictionary one place up (-1) or down (1), selection and all.
    void MoveDictionary(int step);
    void ShowDictionaries();
};
