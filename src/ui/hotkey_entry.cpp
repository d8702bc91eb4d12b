// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotkey_entry.h"

HotkeyEntry::HotkeyEntry(wxWindow* parent, wxWindowID id)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_READONLY | wxSIMPLE_BORDER, wxDefaultValidator, wxTextCtrlNameStr) {
    // Wide enough for every combination, so that no text is ever scrolled out of sight; one
    // letter more keeps the caret clear of the last one.
    const wxSize text = GetTextExtent(LongestHotkeyText(*this) + "W");
    SetMinSize(GetSizeFromTextSize(text.x));
    Bind(wxEVT_KEY_DOWN, &HotkeyEntry::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &HotkeyEntry::OnKeyUp, this);
}

void HotkeyEntry::SetHotkey(const Hotkey& hotkey) {
    m_hotkey = hotkey;
    UpdateText();
}

void HotkeyEntry::UpdateText() {
    ChangeValue(m_hotkey.Format());
    SetInsertionPointEnd();
}

void HotkeyEntry::OnKeyDown(wxKeyEvent& event) {
    // No shortcut is made of these without Ctrl or Alt: they keep their dialog meaning (on to
    // the next box, OK, Cancel), so that a keyboard user can leave the box with the key kept.
    const int code = event.GetKeyCode();
    if (!event.ControlDown() && !event.AltDown() &&
        (code == WXK_TAB || code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_ESCAPE)) {
        event.Skip();
        return;
    }
    if (code == WXK_BACK) {
        m_hotkey = Hotkey();
    } else {
        m_hotkey.shift = event.ShiftDown();
        m_hotkey.ctrl = event.ControlDown();
        m_hotkey.alt = event.AltDown();
        m_hotkey.keyCode = event.GetKeyCode();
        int count = int(m_hotkey.shift) + int(m_hotkey.ctrl) + int(m_hotkey.alt);
        if (count < 2) {
            if (!m_hotkey.ctrl) {
                m_hotkey.ctrl = true;
                ++count;
            }
            if (!m_hotkey.alt && count < 2) m_hotkey.alt = true;
        }
    }
    UpdateText();
}

void HotkeyEntry::OnKeyUp(wxKeyEvent&) {
    if (!m_hotkey.IsValid()) {
        m_hotkey = Hotkey();
        UpdateText();
    }
}

wxString LongestHotkeyText(const wxWindow& box) {
    Hotkey key;
    key.ctrl = key.alt = key.shift = true;
    wxString longest;
    int widest = -1;
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        key.keyCode = letter;
        const wxString text = key.Format();
        const int width = box.GetTextExtent(text).x;
        if (width > widest) {
            widest = width;
            longest = text;
        }
    }
    return longest;
}
