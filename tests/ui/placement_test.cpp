// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main frame goes when a translation is asked for at a screen point.
#include <gtest/gtest.h>

#include <optional>

#include "ui/frame_placement.h"

namespace {

struct PlacementCase {
    const char* name;
    wxRect area;
    wxSize frame;
    wxPoint point;
    int x;
    std::optional<int> y;
};

const wxRect kWorkArea(0, 0, 1024, 768);
const wxSize kFrame(300, 200);

}  // namespace

TEST(PlaceFrameNearPoint, PlacesBesideAboveOrBelowThePoint) {
    const PlacementCase cases[] = {
        // Room above at gap 50; room on both sides, the right side wins.
        {"above, right of the point", kWorkArea, kFrame, {500, 500}, 600, 250},
        // No room above for any gap; below at gap 50, starting at the point's x.
        {"below", kWorkArea, kFrame, {500, 100}, 500, 150},
        // Above; the right side does not fit, the left one does.
        {"above, left of the point", kWorkArea, kFrame, {1000, 500}, 600, 250},
        // Below near the right edge: stepped back by 100 twice.
        {"below, stepped back from the right edge", kWorkArea, kFrame, {900, 100}, 700, 150},
        // Above needs top > 0: at gap 50 the top would be exactly 0, at gap 40 it is 10.
        {"above at a smaller gap", kWorkArea, kFrame, {500, 250}, 600, 10},
        // Neither above nor below fits a frame as tall as the area: the height is kept.
        {"neither above nor below", kWorkArea, wxSize(300, 760), {500, 400}, 600, std::nullopt},
        // Not room on either side: x stays at the point, then steps back inside the area.
        {"no room beside", wxRect(0, 0, 450, 768), kFrame, {300, 500}, 100, 250},
        // A display that does not start at the origin.
        {"second display", wxRect(1024, -200, 800, 600), kFrame, {1400, 200}, 1500, -50},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FramePlacement place = PlaceFrameNearPoint(c.area, c.frame, c.point);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
    }
}

TEST(CentreOver, CentresAndKeepsInsideTheArea) {
    const struct {
        const char* name;
        wxRect over;
        wxSize size;
        wxPoint expected;
    } cases[] = {
        {"centred over the window", {400, 300, 300, 400}, {200, 100}, {450, 450}},
        {"a dialog larger than the window", {400, 300, 100, 100}, {300, 200}, {300, 250}},
        {"pushed in from the left and top edges", {0, 0, 100, 100}, {300, 200}, {0, 0}},
        {"pushed in from the right and bottom edges", {900, 700, 124, 68}, {300, 200}, {724, 568}},
        {"larger than the area: top-left corner wins", {0, 0, 1024, 768}, {1200, 900}, {0, 0}},
        {"over the whole area", kWorkArea, {200, 100}, {412, 334}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CentreOver(c.over, c.size, kWorkArea), c.expected);
    }
}
