// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main frame goes when a translation is asked for at a point on the screen.
#pragma once

#include <wx/gdicmn.h>

#include <optional>

// Where the main frame goes so that it lies near point without covering it: above the point if
// there is room (gaps 50 down to 10), else below, else at its current height (no y); beside the
// point horizontally, stepped left by 100 until its right edge is inside area. frameSize is the
// frame's current size, area the display area around the point.
struct FramePlacement {
    int x = 0;
    std::optional<int> y;
};
FramePlacement PlaceFrameNearPoint(const wxRect& area, const wxSize& frameSize,
                                   const wxPoint& point);

// The area the frame is placed in: with one display its work area (without panels and task
// bars), with several the whole display that holds the point (or the primary one when the point
// lies on none).
wxRect DisplayAreaAt(const wxPoint& point);

// Where a window of the given size goes to stand centred over another window's rectangle,
// moved just far enough to lie inside area (its top-left corner wins when it is larger).
wxPoint CentreOver(const wxRect& over, const wxSize& size, const wxRect& area);
