#include "hotkey_entry.h"

HotkeyEntry::HotkeyEntry(wxWindow* parent, wxWindowID id)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_READONLY | wxSIMPLE_BORDER, wxDefaultValidator, wxTextCtrlNameStr) {
    hotkey = Hotkey();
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
