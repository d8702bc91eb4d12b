// Restart: a new copy of the program replaces this one after a change of settings.
#include <wx/filefn.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "ipc/orv_server.h"
#include "orv_app.h"

void OrvApp::Restart() {
    m_ipcServer.reset();

    // Released before the launch so that the new copy does not find the lock taken.
    delete m_instanceChecker;
    m_instanceChecker = nullptr;

    wxWindowDisabler disableAll;
    wxString executable;
    if (!m_appDir.empty()) {
        const wxString argv0 = argc > 0 ? wxString(argv[0]) : wxString();
        executable = m_appDir + wxFILE_SEP_PATH + wxFileNameFromPath(argv0);
    } else {
        // Without a known directory "/<name>" would name some other program.
        executable = wxStandardPaths::Get().GetExecutablePath();
    }

    if (m_restartLauncher) {
        m_restartLauncher(executable);
    } else {
        // An argument vector, not a command line: no shell ever sees the path, so spaces or
        // shell characters in it cannot start anything else. The result is not looked at.
        const wchar_t* const command[] = {executable.wc_str(), nullptr};
        wxExecute(command, wxEXEC_ASYNC);
    }

    if (m_restartExit) {
        m_restartExit();
    } else {
        Exit();
    }
}
