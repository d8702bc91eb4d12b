// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_arguments.h"

#include <cstring>

#include "crash/crash_report.h"
#include "dictionary/letters.h"
#include "ipc/command_frame.h"
#include "ipc/remote_command.h"

// Turns the command line into one StartArguments value: a word, a switch, an export request or an
// error. ParseStartArguments picks a branch by the first argument after the program name, and both
// ways of giving a word end in WithWord, which trims and measures it. Nothing is printed or
// carried out here; problems come back as text in the error field.
const char kOrvikUsage[] =
    "Usage: orvik [-quiet | WORD]\n"
    "A pop-up English-Bulgarian dictionary. With WORD, shows its translation (handing it to the\n"
    "copy that is already running, if any); without, shows the main window.\n"
    "\n"
    "  -quiet, --quiet  start without showing a window (as at the start of a session)\n"
    "  -h, --help       show this help and exit\n"
    "  --version        show the version and exit\n"
    "  --export FILE [--all]\n"
    "                   write the favourite words (with --all, the whole history) to FILE as\n"
    "                   tab-separated text for Anki, or as CSV when FILE ends in .csv\n"
    "  -- WORD          WORD even when it starts with \"-\"\n";

// The topic and the NUL after it share the command with the word.
const std::size_t kMaxStartWordBytes = kMaxCommandBytes - std::strlen(kTopicTranslate) - 1;

namespace {

// The limit applies to the UTF-8 bytes left after trimming, not to characters: a Cyrillic letter
// takes two bytes, so such a word reaches it with half as many letters as an ASCII one. If
// trimming leaves nothing, the result equals that of a start without arguments.
StartArguments WithWord(const wxString& text) {
    StartArguments result;
    result.word = TrimToLetters(text);
    const std::size_t bytes = result.word.utf8_str().length();
    if (bytes > kMaxStartWordBytes) {
        result.word.clear();
        result.error = wxString::Format("the word is too long (%zu bytes; at most %zu)", bytes,
                                        kMaxStartWordBytes);
    }
    return result;
}

}  // namespace

StartArguments ParseStartArguments(const wxArrayString& args) {
    StartArguments result;
    if (args.size() < 2) return result;
    const wxString& first = args[1];
    if (first == "-quiet" || first == "--quiet") {
        result.quiet = true;
    } else if (first == "-h" || first == "--help") {
        result.help = true;
    } else if (first == "--version") {
        result.version = true;
    } else if (first == kCrashReportSwitch) {
        if (args.size() >= 3)
            result.crashReport = args[2];
        else
            result.error = wxString::Format("option '%s' needs a file", first);
    } else if (first == "--export") {
        // An empty file name is refused just like a missing one.
        if (args.size() >= 3 && !args[2].empty()) {
            result.exportFile = args[2];
            if (args.size() >= 4) {
                if (args[3] == "--all" && args.size() == 4)
                    result.exportAll = true;
                else
                    result.error =
                        wxString::Format("unexpected '%s' after the export file", args[3]);
            }
        } else {
            result.error = wxString::Format("option '%s' needs a file", first);
        }
        // The file name was stored before the arguments after it were checked, so it is taken back
        // here to keep the rule that an error comes with nothing else set.
        if (!result.error.empty()) result.exportFile.clear();
    } else if (first == "--") {
        if (args.size() >= 3) return WithWord(args[2]);
    } else if (first.length() > 1 && first[0] == '-') {
        // Rather than looking up the option's letters as a word.
        result.error = wxString::Format("unknown option '%s'", first);
    } else {
        // A lone "-" also arrives here, because the option test above wants more than one
        // character.
        return WithWord(first);
    }
    return result;
}
