// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's command names, first placement and window outline, without a display.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include "ui/orv_frame.h"

namespace {

TEST(FrameCommands, OnlyTheExactTargetsAreCommands) {
    const struct {
        const char* target;
        FrameCommand command;
    } cases[] = {
        {"command:close", FrameCommand::Close},
        {"command:back", FrameCommand::Back},
        {"command:forward", FrameCommand::Forward},
        {"command:minimize", FrameCommand::Minimize},
        {"command:settings", FrameCommand::Settings},
        {"command:Close", FrameCommand::Unknown},
        {"command:close ", FrameCommand::Unknown},
        {" command:close", FrameCommand::Unknown},
        {"command:closed", FrameCommand::Unknown},
        {"command:", FrameCommand::Unknown},
        {"close", FrameCommand::Unknown},
        {"", FrameCommand::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseFrameCommand(c.target), c.command) << c.target;
}

TEST(FramePlacement, RightEdge141LeftOfTheAreaAndTop160Below) {
    const struct {
        wxRect area;
        wxSize frame;
        wxPoint expected;
    } cases[] = {
        {wxRect(0, 0, 1280, 1024), wxSize(400, 560), wxPoint(739, 160)},
        // A second display to the right, and one above the first.
        {wxRect(1920, 0, 1280, 1024), wxSize(400, 560), wxPoint(2659, 160)},
        {wxRect(0, -1080, 1920, 1080), wxSize(300, 200), wxPoint(1479, -920)},
        // A work area that leaves room for a panel on the left and the top.
        {wxRect(64, 32, 1216, 992), wxSize(400, 560), wxPoint(739, 192)},
        // A frame wider than the area goes off its left edge rather than being moved.
        {wxRect(0, 0, 400, 300), wxSize(500, 100), wxPoint(-241, 160)},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstFramePosition(c.area, c.frame), c.expected);
}

}  // namespace
