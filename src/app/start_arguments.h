// What the command line asks of a start: a word to translate, or "-quiet" to show nothing.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct StartArguments {
    wxString word;  // trimmed to letters; empty when there is none
    bool quiet = false;
    bool help = false;     // "--help": print the usage and end
    bool version = false;  // "--version": print the version and end
    // "--crash-report FILE": the crashed copy's report to offer; set only with a file.
    wxString crashReport;
};

// What "orvik --help" prints.
extern const char kOrvikUsage[];

// args holds the program name first. Only the first argument after it counts: "-quiet" exactly
// (case-sensitive) is the switch, "--help" and "--version" ask for information, anything else is
// the word.
StartArguments ParseStartArguments(const wxArrayString& args);
