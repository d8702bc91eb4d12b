#include "activation/mg_clipboard_listener.h"

#include "activation/text_capture.h"
#include "platform/platform.h"

bool MGClipboardListener::OnClipboardChange() {
    done = true;
    return TranslateClipboardAt(point);
}

void MGClipboardListener::OnFinish() {
    KeyInput release;
    release.key = InjectedKey::Control;
    release.down = false;
    GetPlatform().SendKeys({release});
}
