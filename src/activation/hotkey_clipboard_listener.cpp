// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotkey_clipboard_listener.h"

#include "application/application.h"
#include "text_capture.h"

bool HotkeyClipboardListener::OnClipboardChange() {
    m_done = true;
    m_translated =
        m_pointer ? TranslateClipboardAt(m_context, *m_pointer) : TranslateClipboard(m_context);
    return m_translated;
}

bool HotkeyClipboardListener::OnSelection(const wxString& text) {
    m_done = true;
    if (text.empty()) {
        m_translated = false;
    } else if (m_pointer) {
        m_translated = m_context.app.TranslateAt(text, *m_pointer);
    } else {
        m_translated = m_context.app.Translate(text);
    }
    return m_translated;
}

void HotkeyClipboardListener::OnFinish() {
    // A shortcut press with nothing usable selected shows the main window (the last word)
    // instead, for the user to look at or click into.
    if (!m_translated) m_context.app.ShowMainWindow();
}
