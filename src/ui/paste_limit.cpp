// SPDX-License-Identifier: GPL-3.0-or-later
#include "paste_limit.h"

#include <wx/wxcrt.h>

#include <algorithm>

LimitedInsertion LimitInsertion(const wxString& before, const wxString& after, size_t limit) {
    // The unchanged start and end around the insertion.
    size_t head = 0;
    while (head < before.length() && head < after.length() && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < before.length() - head && tail < after.length() - head &&
           before[before.length() - 1 - tail] == after[after.length() - 1 - tail])
        ++tail;
    const wxString inserted = after.Mid(head, after.length() - head - tail);
    const size_t kept = head + tail;
    if (kept + inserted.length() <= limit)
        return {after, static_cast<long>(head + inserted.length()), false};

    const size_t room = limit > kept ? limit - kept : 0;
    wxString part = inserted.Left(room);
    // A word cut in two is worse than one left out, unless the room holds no whole word.
    if (room < inserted.length() && !wxIsspace(inserted[room])) {
        const size_t space = part.find_last_of(" \t\n\r");
        if (space != wxString::npos) part.Truncate(space);
    }
    part.Trim(true);
    return {after.Left(head) + part + after.Right(tail), static_cast<long>(head + part.length()),
            true};
}
