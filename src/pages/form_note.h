// SPDX-License-Identifier: GPL-3.0-or-later
// The line at the top of an entry page that says which word form led to the entry
// ("looked → look").
#pragma once

#include <wx/string.h>

// The entry page with the note as its first line; the page unchanged when note is empty.
wxString WithFormNote(const wxString& page, const wxString& note);
