// Builds the word index that sits beside a dictionary (see word_index.h) from the dictionary's
// index and text bytes, and writes it through a temporary file renamed into place.
#pragma once

#include <wx/string.h>

#include <string>

// The word index of the dictionary whose index and text file hold these bytes.
std::string BuildWordIndex(const std::string& index, const std::string& text);

bool WriteFileAtomically(const wxString& path, const std::string& bytes, wxString& error);
