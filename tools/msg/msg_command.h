// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of orvik-msg: which message to post to the running program's resident
// window, and with which parameters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ipc/resident_messages.h"

struct MsgCommand {
    bool ok = false;
    std::uint32_t message = 0;
    // kNoPoint for both when the command line gives no point.
    std::int32_t x = kNoPoint;
    std::int32_t y = kNoPoint;
    std::string error;  // why the command line was refused, when not ok
};

// args are the arguments after the program name: a message name or number, then the point
// where the message takes one ("capture-at X Y", optionally "translate-clipboard X Y", and
// optionally after a number).
MsgCommand ParseMsgCommand(const std::vector<std::string>& args);

// The usage text, one line per message name.
std::string MsgUsage();
