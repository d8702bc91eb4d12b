// SPDX-License-Identifier: GPL-3.0-or-later
#include "mouse_events.h"

// Hands out one shared, constant list for the whole run, which the display loops over to bind a
// single handler to each type.
const std::vector<wxEventTypeTag<wxMouseEvent>>& MouseEventTypes() {
    // Filled at the first call, not during static initialisation, when the toolkit's wxEVT_
    // globals copied here might not be set yet.
    static const std::vector<wxEventTypeTag<wxMouseEvent>> types = {
        wxEVT_LEFT_DOWN,    wxEVT_LEFT_UP,       wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
        wxEVT_MIDDLE_UP,    wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN,  wxEVT_RIGHT_UP,
        wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,     wxEVT_AUX1_UP,     wxEVT_AUX1_DCLICK,
        wxEVT_AUX2_DOWN,    wxEVT_AUX2_UP,       wxEVT_AUX2_DCLICK, wxEVT_MOTION,
        wxEVT_LEAVE_WINDOW, wxEVT_ENTER_WINDOW,  wxEVT_MOUSEWHEEL,  wxEVT_MAGNIFY,
    };
    return types;
}
