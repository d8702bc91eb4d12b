// SPDX-License-Identifier: GPL-3.0-or-later
#include "msg_command.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "ipc/resident_messages.h"

namespace {

// A whole decimal integer within [low, high].
bool ParseInteger(const std::string& text, long long low, long long high, long long& value) {
    // strtoll returns 0 for an empty string and leaves end at the terminator, so without this test
    // "" would pass as zero.
    if (text.empty()) return false;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // The end test refuses trailing characters, as in "12a", and text with no digits at all.
    // Leading white space and a sign are accepted, as strtoll allows them. value is left untouched
    // on refusal.
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// ok keeps its default of false, which is what marks the result as refused.
MsgCommand Refuse(const std::string& error) {
    MsgCommand command;
    command.error = error;
    return command;
}

}  // namespace

// Settles the message first, by name and then by number, because the name's table entry decides
// whether a point is required, optional or forbidden.
MsgCommand ParseMsgCommand(const std::vector<std::string>& args) {
    if (args.empty()) return Refuse("no message given");
    const std::string& what = args[0];
    MsgCommand command;
    MessagePoint point = MessagePoint::Optional;  // a message given by number may carry a point
    bool known = false;
    for (std::size_t i = 0; i < kResidentMessageCount; ++i) {
        const ResidentMessageInfo& name = kResidentMessages[i];
        if (what == name.name) {
            command.message = name.message;
            point = name.point;
            known = true;
        }
    }
    if (!known) {
        long long number = 0;
        // The upper limit is 4294967295, so the cast below loses nothing. A number keeps the
        // optional point even if a named message with the same value has a stricter rule.
        if (!ParseInteger(what, 0, std::numeric_limits<std::uint32_t>::max(), number))
            return Refuse("unknown message \"" + what + "\"");
        command.message = static_cast<std::uint32_t>(number);
    }

    const size_t extra = args.size() - 1;
    // The order picks the clearest error: one stray argument after a message without a point is
    // reported as "takes no arguments", not as half a point.
    if (extra == 0 && point == MessagePoint::Required)
        return Refuse("\"" + what + "\" needs a point: X Y");
    if (extra != 0 && point == MessagePoint::None)
        return Refuse("\"" + what + "\" takes no arguments");
    if (extra != 0 && extra != 2) return Refuse("a point is two numbers: X Y");
    if (extra == 2) {
        long long x = 0, y = 0;
        // Both coordinates are held to the 32-bit range before the casts, so negative positions
        // pass and larger values are refused, not wrapped.
        const long long low = std::numeric_limits<std::int32_t>::min();
        const long long high = std::numeric_limits<std::int32_t>::max();
        if (!ParseInteger(args[1], low, high, x) || !ParseInteger(args[2], low, high, y))
            return Refuse("X and Y must be whole numbers");
        command.x = static_cast<std::int32_t>(x);
        command.y = static_cast<std::int32_t>(y);
    }
    command.ok = true;
    return command;
}

std::string MsgUsage() {
    std::string text =
        "Usage: orvik-msg MESSAGE [X Y]\n"
        "Posts a message to the running orvik.\n\n";
    for (std::size_t i = 0; i < kResidentMessageCount; ++i) {
        const ResidentMessageInfo& name = kResidentMessages[i];
        std::string line = "  " + std::string(name.name);
        if (name.point == MessagePoint::Required) line += " X Y";
        if (name.point == MessagePoint::Optional) line += " [X Y]";
        // Pads the left column to 30 characters, but also cuts anything longer. With the indent
        // and " [X Y]", a name of more than 22 characters would lose its end. The NUMBER line
        // below is spaced by hand to the same column.
        line.resize(30, ' ');
        text += line + name.help + "\n";
    }
    text +=
        "  NUMBER [X Y]                the message with that number, X and Y as its "
        "parameters\n\n"
        "Exit status: 0 posted, 1 no running orvik found, 2 usage error.\n";
    return text;
}
