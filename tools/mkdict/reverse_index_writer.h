// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the reverse (Bulgarian→English) index of a dictionary pair on disk and writes it beside
// the pair (reverse_index.h has the layout). Made from the pair as written, through the
// program's own reader, so that it describes exactly what the program will look up.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

class Dictionary;

// The file's bytes for an open dictionary, with the identity of its pair: every key of every
// sense, an entry once per key (at its first sense holding it), the more common English word
// first (the word index's frequency; by slot without one). keys is set to the number of
// distinct keys.
std::string BuildReverseIndex(Dictionary& dictionary, const std::string& pairIdentityBytes,
                              std::size_t& keys);

// Reads the pair at indexPath and replaces its reverse index atomically; false with the reason.
bool WriteReverseIndex(const wxString& indexPath, std::size_t& keys, wxString& error);
