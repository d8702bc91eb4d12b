// SPDX-License-Identifier: GPL-3.0-or-later
#include "mg_clipboard_listener.h"

#include "application/application.h"
#include "platform/platform.h"
#include "text_capture.h"

bool MGClipboardListener::OnClipboardChange() {
    // Set even when the read yields nothing, otherwise FinishCapture would read the same copy a
    // second time.
    m_done = true;
    return TranslateClipboardAt(m_context, m_point);
}

bool MGClipboardListener::OnSelection(const wxString& text) {
    m_done = true;
    // Set for empty text too, so that OnFinish sends no Control release into the focused program.
    m_fromSelection = true;
    return !text.empty() && m_context.app.TranslateAt(text, m_point);
}

void MGClipboardListener::OnFinish() {
    if (m_fromSelection) return;  // no key went out
    KeyInput release;
    release.key = InjectedKey::Control;
    release.down = false;
    m_context.platform.SendKeys({release});
}
