#include "activation/hotkey_clipboard_listener.h"

#include "activation/capture_target_internal.h"

bool HotkeyClipboardListener::OnClipboardChange() {
    done = true;
    translated = TranslateClipboard();
    return translated;
}

void HotkeyClipboardListener::OnFinish() {
    // A shortcut press with nothing usable selected brings the main window forward instead.
    if (!translated) CaptureRaiseMainWindow();
}
