// SPDX-License-Identifier: GPL-3.0-or-later
#include "ipc_directory.h"

#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// A directory we own that nobody else may enter.
bool IsPrivateDirectory(const wxString& path) {
    struct stat info {};
    if (lstat(path.fn_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

}  // namespace

wxString UserIpcDirectory() {
    wxString runtime;
    if (wxGetEnv("XDG_RUNTIME_DIR", &runtime) && wxIsAbsolutePath(runtime) &&
        IsPrivateDirectory(runtime)) {
        return runtime;
    }
    // The program's per-user data directory, as the XDG base directories place it.
    wxString dataHome;
    if (!wxGetEnv("XDG_DATA_HOME", &dataHome) || !wxIsAbsolutePath(dataHome)) {
        const wxString home = wxGetHomeDir();
        if (home.empty()) return wxString();
        dataHome = home + "/.local/share";
    }
    const wxString dir = dataHome + "/orvik";
    struct stat info {};
    if (lstat(dir.fn_str(), &info) != 0) {
        if (!wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL)) return wxString();
    } else if (S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) != 0) {
        // Our own directory left open by an older version or by hand: close it.
        chmod(dir.fn_str(), 0700);
    }
    return IsPrivateDirectory(dir) ? dir : wxString();
}

wxString UserIpcSocketPath(const wxString& serviceName) {
    const wxString dir = UserIpcDirectory();
    return dir.empty() ? wxString() : dir + "/" + serviceName;
}
