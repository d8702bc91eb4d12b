// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_placement.h"

#include <wx/display.h>

#include <algorithm>

// Computes screen positions without moving any window. PlaceFrameNearPoint settles the height
// first, trying the widest gap first, and the result decides the horizontal rule: a frame below
// the point starts at its x, otherwise it goes 100 pixels to one side where there is room.
// DisplayAreaAt yields an area of the kind the other two take as bounds.
FramePlacement PlaceFrameNearPoint(const wxRect& area, const wxSize& frameSize,
                                   const wxPoint& point) {
    const int width = frameSize.GetWidth();
    const int height = frameSize.GetHeight();
    const int right = area.x + area.width - 1;
    const int bottom = area.y + area.height - 1;
    static const int gaps[] = {50, 40, 30, 20, 10};

    FramePlacement place;
    for (int gap : gaps) {
        const int top = point.y - height - gap;
        if (top > area.y) {
            place.y = top;
            break;
        }
    }
    bool beside = true;
    // Tests whether y was set, not whether it is zero: 0 is a valid top.
    if (!place.y) {
        for (int gap : gaps) {
            const int top = point.y + gap;
            if (top + height < bottom) {
                place.y = top;
                place.x = point.x;
                beside = false;
                break;
            }
        }
    }
    if (beside) {
        place.x = point.x;
        if (point.x - width - 100 > area.x) place.x = point.x - width - 100;
        // Tested last, so the right side wins when both have room.
        if (point.x + 100 + width < right) place.x = point.x + 100;
    }
    while (place.x + width > right) place.x -= 100;
    return place;
}

wxRect DisplayAreaAt(const wxPoint& point) {
    if (wxDisplay::GetCount() <= 1) return wxGetClientDisplayRect();
    int index = wxDisplay::GetFromPoint(point);
    // A point between or beyond the displays (a stale or made-up position) gets the primary one.
    if (index == wxNOT_FOUND) index = 0;
    return wxDisplay(static_cast<unsigned>(index)).GetGeometry();
}

wxPoint CentreOver(const wxRect& over, const wxSize& size, const wxRect& area) {
    wxPoint place(over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2);
    // GetRight is the last column inside, hence the 1: an area 1000 wide from 0 lets a 300-wide
    // window start at 700 at most.
    place.x = std::max(area.x, std::min(place.x, area.GetRight() + 1 - size.x));
    place.y = std::max(area.y, std::min(place.y, area.GetBottom() + 1 - size.y));
    return place;
}
