#include "hotkey_entry.h"

HotkeyEntry::HotkeyEntry(wxWindow* parent, wxWindowID id)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_READONLY | wxSIMPLE_BORDER, wxDefaultValidator, wxTextCtrlNameStr) {
    hotkey = Hotkey();
    // Wide enough for every combination, so that no text is ever scrolled out of sight; one
    // letter more keeps the caret clear of the last one.
    const wxSize text = GetTextExtent(LongestHotkeyText(*this) + "W");
    SetMinSize(GetSizeFromTextSize(text.x));
    Bind(wxEVT_KEY_DOWN, &HotkeyEntry::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &HotkeyEntry::OnKeyUp, this);
}

void HotkeyEntry::UpdateText() {
    ChangeValue(hotkey.Format());
    SetInsertionPointEnd();
}

void HotkeyEntry::OnKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_BACK) {
        hotkey = Hotkey();
    } else {
        hotkey.shift = event.ShiftDown();
        hotkey.ctrl = event.ControlDown();
        hotkey.alt = event.AltDown();
        hotkey.keyCode = event.GetKeyCode();
        int count = int(hotkey.shift) + int(hotkey.ctrl) + int(hotkey.alt);
        if (count < 2) {
            if (!hotkey.ctrl) {
                hotkey.ctrl = true;
                ++count;
            }
            if (!hotkey.alt && count < 2) hotkey.alt = true;
        }
    }
    UpdateText();
}

void HotkeyEntry::OnKeyUp(wxKeyEvent&) {
    if (!hotkey.IsValid()) {
        hotkey = Hotkey();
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
