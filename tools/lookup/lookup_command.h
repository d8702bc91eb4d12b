// SPDX-License-Identifier: GPL-3.0-or-later
// The orvik-lookup command: looks a text up in a dictionary the way the translation display,
// the word box and the not-found page do, and prints the result as UTF-8 lines.
#pragma once

#include <wx/string.h>

#include <ostream>
#include <string>
#include <vector>

// Exit statuses of the command.
enum LookupExit { ExitFound = 0, ExitNotFound = 1, ExitError = 2 };

// Where the dictionaries used without --dict are: the program's data directory (its
// dictionaries/en_bg.index must open), the user's data directory and the order the user
// stored in the settings.
struct ReaderDictionaries {
    wxString programDataDir;
    wxString userDataDir;
    wxString storedOrder;
};

// Runs the command with its arguments (argv without the program name, as given). Without
// --dict it uses the reader's dictionaries, as the program's window does. Writes results to
// out and messages to err.
int RunLookupCommand(const std::vector<std::string>& args, const ReaderDictionaries& readers,
                     std::ostream& out, std::ostream& err);

// Entry text with every line ended by a single LF (CR LF and lone CR become LF).
std::string EntryTextAsLines(const wxString& text);
