// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvik_drop_target.h"

#include "application/application.h"

bool OrvikDropTarget::OnDropText(wxCoord, wxCoord, const wxString& text) {
    m_app.Translate(text);
    // The drop is accepted even when nothing in it was a word.
    return true;
}
