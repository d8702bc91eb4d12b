// Restart: a new copy of the program replaces this one after a change of settings.
#include <wx/filefn.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "orv_app.h"
#include "remote_command.h"

void OrvApp::Restart() {
    DeleteIpcServer();

    // Released before the launch so that the new copy does not find the lock taken.
    delete instanceChecker;
    instanceChecker = nullptr;

    wxWindowDisabler disableAll;
    wxString executable;
    if (!appDir.empty()) {
        const wxString argv0 = argc > 0 ? wxString(argv[0]) : wxString();
        executable = appDir + wxFILE_SEP_PATH + wxFileNameFromPath(argv0);
    } else {
        // Without a known directory "/<name>" would name some other program.
        executable = wxStandardPaths::Get().GetExecutablePath();
    }

    if (restartLauncher) {
        restartLauncher(executable);
    } else {
        // An argument vector, not a command line: no shell ever sees the path, so spaces or
        // shell characters in it cannot start anything else. The result is not looked at.
        const wchar_t* const command[] = {executable.wc_str(), nullptr};
        wxExecute(command, wxEXEC_ASYNC);
    }

    if (restartExit) {
        restartExit();
    } else {
        Exit();
    }
}
