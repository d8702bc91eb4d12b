// SPDX-License-Identifier: GPL-3.0-or-later
// The private messages that other processes post to the running program's resident window,
// which they find by its title. The program, orvik-msg and the second start of the program all
// read them from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

// The title by which other processes find the resident window.
extern const char kResidentWindowTitle[];

// The two parameters of a message are a screen point where the message takes one.
enum ResidentMessage : std::uint32_t {
    MSG_SHOW_MAIN = 40001,
    MSG_MINIMIZE_MAIN = 40002,
    MSG_TRANSLATE_CLIPBOARD = 40003,  // placed near the point unless it is kNoPoint, kNoPoint
    MSG_CAPTURE_AT = 40004,
    MSG_HISTORY_BACK = 40005,
    MSG_HISTORY_FORWARD = 40006,
    MSG_RESTART = 40008,
    MSG_EXIT = 40009,
    MSG_TRANSLATE_SELECTION = 40010,
    MSG_SHOW_HISTORY = 40011,
};

// Both parameters of a message that may carry a point but carries none. Every other pair is a
// point, (0, y) and negative ones included: no screen reaches this far.
constexpr std::int32_t kNoPoint = std::numeric_limits<std::int32_t>::min();

// Whether a message carries a point.
enum class MessagePoint { None, Optional, Required };

struct ResidentMessageInfo {
    const char* name;  // as orvik-msg takes it on its command line
    ResidentMessage message;
    MessagePoint point;
    const char* help;
};

// Every message the resident window serves, in number order (40007 is not one of them).
extern const ResidentMessageInfo kResidentMessages[];
extern const std::size_t kResidentMessageCount;
