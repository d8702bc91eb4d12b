// SPDX-License-Identifier: GPL-3.0-or-later
// The client side of the command socket: one request, one answer, every wait bounded.
#pragma once

#include <wx/string.h>

#include <string>

enum class CommandResult {
    Accepted,  // the running copy took the request
    Refused,   // it answered no (unknown topic, another user, a malformed or oversized request)
    NoAnswer,  // nothing listens there, or no answer came in time
};

// Sends topic and text (UTF-8) to the command socket at socketPath and waits up to
// timeoutSeconds for the answer.
CommandResult SendCommand(const wxString& socketPath, const std::string& topic,
                          const std::string& utf8Text, int timeoutSeconds = 5);
