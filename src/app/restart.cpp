// SPDX-License-Identifier: GPL-3.0-or-later
// Restart: a new copy of the program replaces this one after a change of settings.
#include <wx/filefn.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "ipc/instance_lock.h"
#include "ipc/orv_server.h"
#include "orv_app.h"

void OrvApp::SetInstanceLock(std::unique_ptr<InstanceLock> lock) {
    m_instanceLock = std::move(lock);
}

void OrvApp::SetRestartHooks(std::function<void(const wxString& executable)> launcher,
                             std::function<void()> exit) {
    m_restartLauncher = std::move(launcher);
    m_restartExit = std::move(exit);
}

void OrvApp::Restart() {
    m_ipcServer.reset();

    // Released before the launch so that the new copy does not find the lock taken.
    m_instanceLock.reset();

    wxWindowDisabler disableAll;
    // The real program, not argv[0]: that may have been a link or relative to another
    // working directory.
    const wxString executable =
        m_executable.empty() ? wxStandardPaths::Get().GetExecutablePath() : m_executable;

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
