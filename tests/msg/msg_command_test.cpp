// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of orvik-msg.
#include "msg/msg_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Two tables drive ParseMsgCommand, whose argument lists hold no program name. The first pins the
// message number and point of accepted command lines; the second lists lines that must come back
// with ok false and an error text.
TEST(MsgCommand, NamesNumbersAndPoints) {
    struct Case {
        std::vector<std::string> args;
        std::uint32_t message;
        std::int32_t x, y;
    };
    // Both number ranges are tried at their ends: 4294967295 as a message, 2147483647 and
    // -2147483648 as coordinates. 40007 has no named row here and is reached by number.
    const Case cases[] = {
        {{"show"}, 40001, kNoPoint, kNoPoint},
        {{"minimize"}, 40002, kNoPoint, kNoPoint},
        // No point given is no point; a point on the screen's edge is a point all the same.
        {{"translate-clipboard"}, 40003, kNoPoint, kNoPoint},
        {{"translate-clipboard", "200", "300"}, 40003, 200, 300},
        {{"translate-clipboard", "0", "500"}, 40003, 0, 500},
        {{"translate-clipboard", "0", "0"}, 40003, 0, 0},
        {{"capture-at", "-20", "35"}, 40004, -20, 35},
        {{"back"}, 40005, kNoPoint, kNoPoint},
        {{"forward"}, 40006, kNoPoint, kNoPoint},
        {{"restart"}, 40008, kNoPoint, kNoPoint},
        {{"exit"}, 40009, kNoPoint, kNoPoint},
        {{"translate-selection"}, 40010, kNoPoint, kNoPoint},
        {{"history"}, 40011, kNoPoint, kNoPoint},
        {{"40007"}, 40007, kNoPoint, kNoPoint},
        {{"40004", "1", "2"}, 40004, 1, 2},
        {{"4294967295"}, 4294967295u, kNoPoint, kNoPoint},
        {{"translate-clipboard", "2147483647", "-2147483648"}, 40003, 2147483647, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const MsgCommand command = ParseMsgCommand(c.args);
        // A refused row ends the test here, printing the parser's error, since its number and
        // point would mean nothing.
        ASSERT_TRUE(command.ok) << command.error;
        EXPECT_EQ(command.message, c.message);
        EXPECT_EQ(command.x, c.x);
        EXPECT_EQ(command.y, c.y);
    }
}

TEST(MsgCommand, RefusesMalformedCommandLines) {
    // 2147483648 and 4294967296 lie one past the largest coordinate and message. Names are
    // case-sensitive, capture-at needs exactly two coordinates, and trailing characters, as in
    // 20px, spoil the whole number.
    const std::vector<std::string> cases[] = {
        {},
        {"shwo"},
        {"Show"},
        {"capture-at"},
        {"capture-at", "10"},
        {"capture-at", "10", "20", "30"},
        {"show", "1", "2"},
        {"exit", "now"},
        {"translate-clipboard", "10", "x"},
        {"translate-clipboard", "10", "20px"},
        {"translate-clipboard", "", "20"},
        {"capture-at", "2147483648", "0"},
        {"-1"},
        {"4294967296"},
        {"40001abc"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const MsgCommand command = ParseMsgCommand(args);
        // EXPECT, unlike ASSERT, lets the remaining rows run after a failure.
        EXPECT_FALSE(command.ok);
        EXPECT_FALSE(command.error.empty());
    }
}
