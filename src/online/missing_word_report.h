// SPDX-License-Identifier: GPL-3.0-or-later
// Tells the service about one word the dictionary did not find.
#pragma once

#include <string>

// Makes the call on the calling thread (the service worker's); the word is as it goes on the
// wire (ToWireString).
void ReportMissingWord(const std::string& wireWord);
