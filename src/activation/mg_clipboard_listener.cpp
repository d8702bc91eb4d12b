#include "mg_clipboard_listener.h"

#include "platform/platform.h"
#include "text_capture.h"

bool MGClipboardListener::OnClipboardChange() {
    m_done = true;
    return TranslateClipboardAt(m_context, m_point);
}

void MGClipboardListener::OnFinish() {
    KeyInput release;
    release.key = InjectedKey::Control;
    release.down = false;
    m_context.platform.SendKeys({release});
}
