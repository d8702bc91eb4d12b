// SPDX-License-Identifier: GPL-3.0-or-later
// The orvik executable.
#include <stdlib.h>
#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

#include "crash/fatal_error_dialog.h"
#include "export_words.h"
#include "language/translation.h"
#include "orv_app.h"
#include "platform/platform.h"
#include "settings/user_paths.h"
#include "start_arguments.h"
#include "version/program_version.h"

namespace {

// A toolkit assertion is a bug report, not something to put in front of the user as a dialog.
void AssertToConsole(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg) {
    std::fprintf(
        stderr, "orvik: assertion \"%s\" failed in %s (%s:%d) %s\n",
        static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(func.utf8_str()),
        static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(msg.utf8_str()));
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before anything needs a display, so they work on a console or in a build.
    wxArrayString args;
    for (int i = 0; i < argc; ++i) args.push_back(wxString::FromUTF8(argv[i]));
    const StartArguments start = ParseStartArguments(args);
    if (!start.error.empty()) {
        std::fprintf(stderr, "orvik: %s\nTry 'orvik --help' for more information.\n",
                     static_cast<const char*>(start.error.utf8_str()));
        return 2;
    }
    if (start.version) {
        PrintProgramVersion("orvik");
        return 0;
    }
    if (start.help) {
        std::fputs(kOrvikUsage, stdout);
        return 0;
    }
    if (!start.exportFile.empty()) return ExportWords(start.exportFile, start.exportAll, args[0]);
    // The shortcut key, the clipboard watch and the keystroke injection are X11 features; under
    // Wayland the program runs through XWayland.
    setenv("GDK_BACKEND", "x11", 1);
    // A scroll bar that shows only while the pointer moves over it leaves no sign that a long
    // entry goes on below the edge; the user's own choice of this variable is kept.
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
    // Without an X display nothing can start: say so in one line rather than through the GUI.
    if (!CheckDisplayAvailable()) return 1;
    wxSetAssertHandler(AssertToConsole);
    if (!start.crashReport.empty()) {
        // A copy that crashed has become this: it only offers its report.
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv)) return 1;
        OfferCrashReport(start.crashReport);
        std::fflush(nullptr);
        _exit(1);
    }
    // Until the GUI is up, errors go to stderr: a message box cannot be shown without a display.
    wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetTimestamp(wxString());
    wxApp::SetInstance(new OrvApp);
    if (!wxEntryStart(argc, argv)) {
        std::fputs("orvik: the toolkit could not be initialised\n", stderr);
        return 1;
    }
    // Before any window exists, so that every text of the interface is in one language.
    const wxString localeDir =
        LocaleDirectory(ProgramDataDirectory(ExecutableDirectory(args.empty() ? "" : args[0])));
    wxString catalogueProblem;
    if (!SetUpTranslations(UiLanguageFromEnvironment(), localeDir, &catalogueProblem)) {
        if (catalogueProblem.empty())
            std::fprintf(stderr,
                         "orvik: no English catalogue in %s; the interface stays Bulgarian\n",
                         static_cast<const char*>(localeDir.utf8_str()));
        else
            std::fprintf(stderr,
                         "orvik: skipped the damaged English catalogue %s; the interface stays "
                         "Bulgarian\n",
                         static_cast<const char*>(catalogueProblem.utf8_str()));
    }
    if (!wxTheApp->CallOnInit()) {
        // Handed over to the running copy: the request was served, nothing was started here.
        // (A word the running copy did not take has been reported on stderr.)
        const bool handedOver = static_cast<OrvApp*>(wxTheApp)->HandedOver();
        wxEntryCleanup();
        return handedOver ? 0 : 1;
    }
    const int code = wxTheApp->OnRun();
    wxTheApp->OnExit();
    // Detached service threads may still be talking to the network; they end with the process.
    // The toolkit's own clean-up would be pulled from under them, so the process ends here (the
    // settings went to disk in OnExit).
    std::fflush(nullptr);
    _exit(code);
}
