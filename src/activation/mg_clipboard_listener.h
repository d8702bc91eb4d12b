// SPDX-License-Identifier: GPL-3.0-or-later
// The capture started by the mouse gesture or by a request for a capture at a point: the copied
// text is translated near that point; nothing is shown when nothing usable was copied.
#pragma once

#include <wx/gdicmn.h>

#include "capture_context.h"
#include "clipboard_listener.h"

class MGClipboardListener : public ClipboardListener {
  public:
    MGClipboardListener(const CaptureContext& context, const wxPoint& point)
        : m_context(context), m_point(point) {}

    bool OnClipboardChange() override;
    bool OnSelection(const wxString& text) override;
    bool IsDone() override { return m_done; }
    // Releases Control once more after an injected copy, in case the user still holds it down.
    void OnFinish() override;

  private:
    CaptureContext m_context;
    wxPoint m_point;
    bool m_done = false;
    bool m_fromSelection = false;
};
