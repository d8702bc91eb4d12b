// SPDX-License-Identifier: GPL-3.0-or-later
// The read-only box in which the shortcut key is entered by pressing it.
#pragma once

#include <wx/textctrl.h>

#include "settings/settings.h"

class HotkeyEntry : public wxTextCtrl {
  public:
    HotkeyEntry(wxWindow* parent, wxWindowID id);

    const Hotkey& GetHotkey() const { return m_hotkey; }
    // Takes the combination and shows it.
    void SetHotkey(const Hotkey& hotkey);

    // Neither handler passes a key on, so nothing is ever typed into the box, except Tab,
    // Enter and Escape without Ctrl or Alt, which move on or end the dialog, the key kept.
    // Backspace clears; any other key becomes the key of a combination that has at least two
    // modifiers (Ctrl, then Alt, are added as needed).
    void OnKeyDown(wxKeyEvent& event);
    // An invalid combination is cleared at the first key release; a valid one stays.
    void OnKeyUp(wxKeyEvent& event);

  private:
    // Shows the combination in its text form, with the insertion point at the end.
    void UpdateText();

    Hotkey m_hotkey;
};

// The longest text the box can show in its font: all three modifiers and the widest letter.
wxString LongestHotkeyText(const wxWindow& box);
