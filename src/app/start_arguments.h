// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line asks of a start: a word to translate, or "-quiet" to show nothing.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

struct StartArguments {
    wxString word;  // trimmed to letters; empty when there is none
    bool quiet = false;
    bool help = false;     // "--help": print the usage and end
    bool version = false;  // "--version": print the version and end
    // "--crash-report FILE": the crashed copy's report to offer; set only with a file.
    wxString crashReport;
    // "--export FILE [--all]": write the favourites (with --all the whole history) to FILE for
    // Anki (CSV when it ends in .csv) and end.
    wxString exportFile;
    bool exportAll = false;
    // Why the command line cannot be served (an unknown option, a word too long); the start
    // ends with it, nothing else set.
    wxString error;
};

// What "orvik --help" prints.
extern const char kOrvikUsage[];

// The longest word a start takes, in UTF-8 bytes once trimmed to letters: what one command to a
// running copy carries.
extern const std::size_t kMaxStartWordBytes;

// args holds the program name first. Only the first argument after it counts: "-quiet" or
// "--quiet" (case-sensitive) is the switch, "-h"/"--help" and "--version" ask for information,
// any other argument that starts with "-" is an unknown option, and anything else is the word;
// "--" takes the argument after it as the word whatever it starts with.
StartArguments ParseStartArguments(const wxArrayString& args);
