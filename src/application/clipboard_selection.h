// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's clipboard object is shared by the whole process and remembers which X selection
// it works on: a text view switches it to PRIMARY when the user selects text and leaves it there.
// Every access therefore names its selection, for its own duration, and leaves the object as it
// found it.
#pragma once

#include <wx/clipbrd.h>

class ClipboardSelection {
  public:
    // primary: the selection (PRIMARY); otherwise the clipboard proper (CLIPBOARD).
    ClipboardSelection(wxClipboardBase& clipboard, bool primary)
        : m_clipboard(clipboard), m_wasPrimary(clipboard.IsUsingPrimarySelection()) {
        m_clipboard.UsePrimarySelection(primary);
    }
    ~ClipboardSelection() { m_clipboard.UsePrimarySelection(m_wasPrimary); }
    ClipboardSelection(const ClipboardSelection&) = delete;
    ClipboardSelection& operator=(const ClipboardSelection&) = delete;

  private:
    wxClipboardBase& m_clipboard;
    bool m_wasPrimary;
};
