#include "start_arguments.h"

#include "crash/crash_report.h"
#include "dictionary/letters.h"

const char kOrvikUsage[] =
    "Usage: orvik [-quiet | WORD]\n"
    "A pop-up English-Bulgarian dictionary. With WORD, shows its translation (handing it to the\n"
    "copy that is already running, if any); without, shows the main window.\n"
    "\n"
    "  -quiet      start without showing a window (as at the start of a session)\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n";

StartArguments ParseStartArguments(const wxArrayString& args) {
    StartArguments result;
    if (args.size() >= 2) {
        if (args[1] == "-quiet") {
            result.quiet = true;
        } else if (args[1] == "--help") {
            result.help = true;
        } else if (args[1] == "--version") {
            result.version = true;
        } else if (args[1] == kCrashReportSwitch && args.size() >= 3) {
            result.crashReport = args[2];
        } else {
            result.word = args[1];
        }
    }
    result.word = TrimToLetters(result.word);
    return result;
}
