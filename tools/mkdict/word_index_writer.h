// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the word index that sits beside a dictionary (see word_index.h) from the dictionary's
// index and text bytes; pair_commit.h puts it in place with them.
#pragma once

#include <wx/string.h>

#include <string>

// The word index of the dictionary whose index and text file hold these bytes.
std::string BuildWordIndex(const std::string& index, const std::string& text);
