// The capture started by the shortcut key: the copied text is translated; when nothing usable was
// copied the main window is brought to the front instead.
#pragma once

#include "activation/clipboard_listener.h"

class HotkeyClipboardListener : public ClipboardListener {
  public:
    bool OnClipboardChange() override;
    bool IsDone() override { return done; }
    void OnFinish() override;

    bool done = false;
    bool translated = false;
};
