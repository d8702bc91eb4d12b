// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a source or dictionary file into memory in one piece, for the converter's readers.
#pragma once

#include <wx/string.h>

#include <string>

// Reads the whole file; on failure sets error to "Cannot open/read <path>." and returns false.
bool ReadWholeFile(const wxString& path, std::string& bytes, wxString& error);
