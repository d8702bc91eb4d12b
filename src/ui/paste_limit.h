// SPDX-License-Identifier: GPL-3.0-or-later
// How much of an insertion (a paste, a drop) a length-limited text box keeps.
#pragma once

#include <wx/string.h>

struct LimitedInsertion {
    wxString text;        // the box's new text
    long insertionPoint;  // just after what was kept of the insertion
    bool shortened;       // some of the insertion was left out
};

// The box held `before` and would now hold `after`, longer than `limit` characters. What differs
// between the two is the insertion (with any text it replaced); it is cut to the room left, at
// the last space inside that room when there is one, so that no word is kept in part.
LimitedInsertion LimitInsertion(const wxString& before, const wxString& after, size_t limit);
