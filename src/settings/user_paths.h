// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program finds its installed data, and where it keeps a user's files: the XDG base
// directories, and the places older versions used, whose files are moved over once.
#pragma once

#include <wx/string.h>

#include <vector>

struct UserPaths {
    wxString configDir;   // $XDG_CONFIG_HOME/orvik
    wxString configFile;  // configDir/orvik.conf
    wxString dataDir;     // $XDG_DATA_HOME/orvik: the user's own skins and data
    wxString runtimeDir;  // $XDG_RUNTIME_DIR when set (lock and socket), else empty
};

// The locations older versions wrote to, under the home directory.
struct OldUserPaths {
    wxString configFile;  // ~/.config/orvik.conf, or $XDG_CONFIG_HOME/orvik.conf
    wxString dataDir;     // ~/.orvik
};

// The paths for a home directory and the XDG variables as the environment gives them (empty
// when unset). Relative XDG values are ignored, as the base directory rules require.
UserPaths MakeUserPaths(const wxString& home, const wxString& configHome, const wxString& dataHome,
                        const wxString& runtimeDir);
OldUserPaths MakeOldUserPaths(const wxString& home, const wxString& configHome);

// $XDG_CACHE_HOME/orvik (else ~/.cache/orvik): what the program can make again from other
// files, kept to save the work at the next start.
wxString MakeUserCacheDir(const wxString& home, const wxString& cacheHome);
wxString CurrentUserCacheDir();

// Both, from this process's environment.
UserPaths CurrentUserPaths();
OldUserPaths CurrentOldUserPaths();

// Moves what the old places hold to the new ones, once: the old config file when there is no new
// one yet, and each entry of the old data directory that the new one lacks. Nothing is deleted
// before its copy is complete; anything that cannot be moved stays where it is and is named in
// the returned messages.
std::vector<wxString> MoveOldUserFiles(const OldUserPaths& from, const UserPaths& to);

// The directory of the running executable, from its real path (/proc/self/exe), whatever argv[0]
// was or however it was linked; argv0 serves only where /proc is not mounted.
wxString ExecutableDirectory(const wxString& argv0);

// Where the installed skins and dictionaries lie for an executable in executableDir: beside it in
// a build tree (it has skins/ or dictionaries/ of its own), else ../share/orvik as installed.
wxString ProgramDataDirectory(const wxString& executableDir);
