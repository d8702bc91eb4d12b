// The capture started by the mouse gesture or by a request for a capture at a point: the copied
// text is translated near that point; nothing is shown when nothing usable was copied.
#pragma once

#include <wx/gdicmn.h>

#include "activation/clipboard_listener.h"

class MGClipboardListener : public ClipboardListener {
  public:
    explicit MGClipboardListener(const wxPoint& point) : point(point) {}

    bool OnClipboardChange() override;
    bool IsDone() override { return done; }
    // Releases Control once more, in case the user still holds it down.
    void OnFinish() override;

    wxPoint point;
    bool done = false;
};
