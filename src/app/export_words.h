// SPDX-License-Identifier: GPL-3.0-or-later
// "orvik --export FILE": the kept words written for Anki or a spreadsheet, from a console,
// whether or not the program runs (the store is only read).
#pragma once

#include <wx/string.h>

// The history file of this user: kHistoryFileName in the user's data directory.
wxString UserHistoryFile();

// Writes the favourites (all: the whole history) to file, pronunciations and senses from the
// installed dictionaries found beside argv0's real path and the user's own. 0 on success; otherwise
// the reason is on stderr and the result is 1.
int ExportWords(const wxString& file, bool all, const wxString& argv0);
