// SPDX-License-Identifier: GPL-3.0-or-later
// The capture started by the shortcut key: the copied text is translated next to the pointer as it
// was when the key was pressed; when nothing usable was copied the main window is shown as it was
// left instead. Without a pointer position (one the desktop does not tell), the translation
// shows where the window was left.
#pragma once

#include <wx/gdicmn.h>

#include <optional>

#include "capture_context.h"
#include "clipboard_listener.h"

class HotkeyClipboardListener : public ClipboardListener {
  public:
    HotkeyClipboardListener(const CaptureContext& context, std::optional<wxPoint> pointer)
        : m_context(context), m_pointer(pointer) {}

    bool OnClipboardChange() override;
    bool OnSelection(const wxString& text) override;
    bool IsDone() override { return m_done; }
    void OnFinish() override;

  private:
    CaptureContext m_context;
    std::optional<wxPoint> m_pointer;
    bool m_done = false;
    bool m_translated = false;
};
