// SPDX-License-Identifier: GPL-3.0-or-later
// Every mouse event type, as the EVT_MOUSE_EVENTS table macro lists them, for windows that
// take all of them with Bind().
#pragma once

#include <wx/event.h>

#include <vector>

const std::vector<wxEventTypeTag<wxMouseEvent>>& MouseEventTypes();
