// The capture started by the shortcut key: the copied text is translated; when nothing usable was
// copied the main window is shown as it was left instead.
#pragma once

#include "capture_context.h"
#include "clipboard_listener.h"

class HotkeyClipboardListener : public ClipboardListener {
  public:
    explicit HotkeyClipboardListener(const CaptureContext& context) : m_context(context) {}

    bool OnClipboardChange() override;
    bool OnSelection(const wxString& text) override;
    bool IsDone() override { return m_done; }
    void OnFinish() override;

  private:
    CaptureContext m_context;
    bool m_done = false;
    bool m_translated = false;
};
