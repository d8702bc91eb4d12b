// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcut-key record and its text form, as kept under "ShortcutKey".
#include <wx/tokenzr.h>

#include "settings.h"

void Hotkey::Parse(const wxString& text) {
    *this = Hotkey();
    wxStringTokenizer pieces(text.Lower(), "+ ", wxTOKEN_STRTOK);
    while (pieces.HasMoreTokens()) {
        const wxString piece = pieces.GetNextToken();
        // Prefix tests: "ctrlx" counts as Ctrl while "control" counts as nothing.
        if (piece.StartsWith("none")) break;
        if (piece.StartsWith("ctrl")) {
            ctrl = true;
        } else if (piece.StartsWith("alt")) {
            alt = true;
        } else if (piece.StartsWith("shift")) {
            shift = true;
        } else if (piece.length() == 1 && piece[0] >= 'a' && piece[0] <= 'z') {
            keyCode = static_cast<std::int32_t>(piece[0].GetValue()) - 'a' + 'A';
        }
    }
    if (!IsValid()) *this = Hotkey();
}

wxString Hotkey::Format() const {
    const wxChar key = IsValid() ? static_cast<wxChar>(keyCode) : wxChar(' ');
    return wxString::Format("%s%s%s%c", ctrl ? "Ctrl + " : "", alt ? "Alt + " : "",
                            shift ? "Shift + " : "", key);
}

bool Hotkey::IsValid() const {
    const int modifiers = int(ctrl) + int(alt) + int(shift);
    return keyCode >= 'A' && keyCode <= 'Z' && modifiers >= 2;
}
