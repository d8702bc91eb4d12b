// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_note.h"

#include "page_composer.h"

wxString WithFormNote(const wxString& page, const wxString& note) {
    if (note.empty()) return page;
    // Before the page's first table, inside its body and font: the headword follows below.
    const size_t at = page.find(wxS("<table"));
    if (at == wxString::npos) return page;
    const wxString line =
        wxS("<font size=-1 color=#808080>") + EscapeHtml(note) + wxS("</font><br>");
    return page.substr(0, at) + line + page.substr(at);
}
