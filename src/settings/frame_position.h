// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window stands between runs: its last position, and whether the user put it
// there (then translations leave it where it is) or the program did.
#pragma once

#include <wx/gdicmn.h>

#include <optional>

class wxConfigBase;

struct FramePosition {
    wxPoint at;
    bool chosenByUser = false;
};

// The saved position; none unless both coordinates can be read.
std::optional<FramePosition> ReadFramePosition(const wxConfigBase& store);
// Writes the position and flushes the store; false when that failed.
bool WriteFramePosition(wxConfigBase& store, const FramePosition& position);
