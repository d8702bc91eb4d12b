// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver of one capture's outcome. A capture creates one listener, hands it to the resident
// window, which calls OnClipboardChange at most once, OnFinish exactly once, and then deletes it.
#pragma once

#include <wx/string.h>

class ClipboardListener {
  public:
    virtual ~ClipboardListener() = default;

    // The clipboard now holds what the simulated copy produced: read it and hand it on.
    virtual bool OnClipboardChange() = 0;
    // The text was taken from the focused program's selection instead (trimmed to letters,
    // possibly empty; empty too when there was nothing to copy from): nothing was copied and no
    // key injected. Hand it on.
    virtual bool OnSelection(const wxString& text) = 0;
    // True once OnClipboardChange has run.
    virtual bool IsDone() = 0;
    // The capture is over, whether or not any text was captured.
    virtual void OnFinish() = 0;
};
