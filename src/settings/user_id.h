// SPDX-License-Identifier: GPL-3.0-or-later
// The anonymous installation identifier sent with every call to the online service.
#pragma once

#include <wx/string.h>

#include <ctime>

class wxConfigBase;

// The identifier under "UserId": the stored text when it can be read (even an empty one) and
// holds no character that stands for a damaged one (U+FFFD) or for none;
// otherwise a new "<seconds since 1970>-<thread id>" made from the given values, written to the
// store and flushed. A time that does not fit below 2^31-1 seconds is written as 4294967295.
wxString LoadOrCreateUserId(wxConfigBase& config, std::time_t now, unsigned long threadId);
