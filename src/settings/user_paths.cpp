// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_paths.h"

#include <sys/stat.h>
#include <unistd.h>
#include <wx/utils.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Works out where installed data and a user's files lie, and brings files from the old places to
// the new ones. The Make functions build paths from their arguments alone; the Current functions
// feed them the home directory and the environment. MoveOldUserFiles hands one item at a time to
// Move, which checks that it can be read, creates the target's parents and then renames or copies.
// Failures come back as text, empty meaning success, so one item that stays put does not stop the
// others.
wxString AbsoluteOr(const wxString& value, const wxString& fallback) {
    return !value.empty() && value[0] == '/' ? value : fallback;
}

wxString Env(const char* name) {
    wxString value;
    // An unset variable and an empty one look the same to the callers: both lead to the fallback.
    return wxGetEnv(name, &value) ? value : wxString();
}

fs::path PathOf(const wxString& text) {
    return fs::path(text.fn_str().data());
}

wxString TextOf(const fs::path& path) {
    return wxString(path.c_str(), *wxConvFileName);
}

wxString Describe(const fs::path& path, const std::error_code& error) {
    return wxString::Format("%s: %s", TextOf(path), wxString::FromUTF8(error.message()));
}

// Whether every file under path can be read, so that a copy would be whole.
bool Readable(const fs::path& path) {
    // access follows links, so a link whose target is gone counts as unreadable too.
    if (access(path.c_str(), R_OK) != 0) return false;
    std::error_code error;
    if (!fs::is_directory(path, error)) return true;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
         it.increment(error)) {
        if (access(it->path().c_str(), R_OK) != 0) return false;
    }
    // A directory that cannot be listed ends the walk early with error set, and must not pass for
    // one read to its end.
    return !error;
}

// Creates path and its missing parents, each readable by the user alone: they hold the config
// file and, without a runtime directory, the program's socket.
bool MakePrivateDirectories(const fs::path& path, std::error_code& error) {
    if (fs::is_directory(path, error)) return true;
    if (!path.has_parent_path() || path.parent_path() == path) return false;
    // Parents come first: with only /home/u present, /home/u/.config/orvik makes .config and then
    // orvik.
    if (!MakePrivateDirectories(path.parent_path(), error)) return false;
    if (mkdir(path.c_str(), 0700) == 0) return true;
    // Saved at once, since the is_directory call below may change errno.
    const int failure = errno;
    // Made by someone else meanwhile is as good as made here.
    if (failure == EEXIST && fs::is_directory(path, error)) return true;
    // EEXIST at this point means that something other than a directory holds the name, which
    // ENOTDIR says more clearly.
    error = std::error_code(failure == EEXIST ? ENOTDIR : failure, std::generic_category());
    return false;
}

// Renames from to to; across file systems copies first and removes the original only once the
// copy is complete. Returns an empty text on success, else why it stayed.
wxString Move(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // Checked before anything is created, so an unreadable item leaves no new directories behind.
    if (!Readable(from)) return TextOf(from) + ": cannot be read; it is kept where it is";
    if (!MakePrivateDirectories(to.parent_path(), error)) return Describe(to.parent_path(), error);
    fs::rename(from, to, error);
    if (!error) return wxString();
    // Only a rename between file systems goes on to the copy; any other error would hit the copy
    // as well or needs the user.
    if (error != std::errc::cross_device_link) return Describe(from, error);

    // The copy grows under a name beside the target, such as orvik.conf.moving, so the final name
    // appears by a rename within one file system, with its content whole.
    const fs::path partial = to.string() + ".moving";
    fs::remove_all(partial, error);
    error.clear();
    fs::copy(from, partial, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error) fs::rename(partial, to, error);
    if (error) {
        // A second error code keeps the clean-up from overwriting the reason that is reported.
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        return Describe(from, error);
    }
    // If this fails, the item exists in both places; MoveOldUserFiles skips it next time because
    // the target is there.
    fs::remove_all(from, error);
    return error ? Describe(from, error) : wxString();
}

}  // namespace

wxString ExecutableDirectory(const wxString& argv0) {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) exe = fs::absolute(PathOf(argv0), error);
    return TextOf(exe.parent_path());
}

wxString ProgramDataDirectory(const wxString& executableDir) {
    const fs::path dir = PathOf(executableDir);
    std::error_code error;
    if (fs::is_directory(dir / "skins", error) || fs::is_directory(dir / "dictionaries", error))
        return executableDir;
    // /usr/bin gives /usr/share/orvik. The directory must come without a trailing slash, as
    // ExecutableDirectory returns it: the parent_path of "/usr/bin/" is /usr/bin itself.
    return TextOf((dir.parent_path() / "share" / "orvik").lexically_normal());
}

UserPaths MakeUserPaths(const wxString& home, const wxString& configHome, const wxString& dataHome,
                        const wxString& runtimeDir) {
    UserPaths paths;
    paths.configDir = AbsoluteOr(configHome, home + "/.config") + "/orvik";
    paths.configFile = paths.configDir + "/orvik.conf";
    paths.dataDir = AbsoluteOr(dataHome, home + "/.local/share") + "/orvik";
    // Has no fallback and no /orvik suffix, unlike the others: empty tells the caller that there
    // is no runtime directory.
    paths.runtimeDir = AbsoluteOr(runtimeDir, wxString());
    return paths;
}

OldUserPaths MakeOldUserPaths(const wxString& home, const wxString& configHome) {
    OldUserPaths paths;
    paths.configFile = AbsoluteOr(configHome, home + "/.config") + "/orvik.conf";
    paths.dataDir = home + "/.orvik";
    return paths;
}

wxString MakeUserCacheDir(const wxString& home, const wxString& cacheHome) {
    return AbsoluteOr(cacheHome, home + "/.cache") + "/orvik";
}

wxString CurrentUserCacheDir() {
    return MakeUserCacheDir(wxGetHomeDir(), Env("XDG_CACHE_HOME"));
}

UserPaths CurrentUserPaths() {
    return MakeUserPaths(wxGetHomeDir(), Env("XDG_CONFIG_HOME"), Env("XDG_DATA_HOME"),
                         Env("XDG_RUNTIME_DIR"));
}

OldUserPaths CurrentOldUserPaths() {
    return MakeOldUserPaths(wxGetHomeDir(), Env("XDG_CONFIG_HOME"));
}

std::vector<wxString> MoveOldUserFiles(const OldUserPaths& from, const UserPaths& to) {
    std::vector<wxString> problems;
    std::error_code error;

    const fs::path oldConfig = PathOf(from.configFile);
    const fs::path newConfig = PathOf(to.configFile);
    if (fs::is_regular_file(oldConfig, error) && !fs::exists(newConfig, error)) {
        const wxString problem = Move(oldConfig, newConfig);
        if (!problem.empty()) problems.push_back(problem);
    }

    const fs::path oldData = PathOf(from.dataDir);
    const fs::path newData = PathOf(to.dataDir);
    // symlink_status does not follow links, so an old directory that is itself a link is left
    // alone.
    if (!fs::is_directory(fs::symlink_status(oldData, error)) || oldData == newData)
        return problems;
    for (fs::directory_iterator it(oldData, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = newData / it->path().filename();
        // A dangling link at the target counts as present here, where a plain exists would miss it
        // and the rename would replace it.
        if (fs::exists(fs::symlink_status(target, error))) continue;
        const wxString problem = Move(it->path(), target);
        if (!problem.empty()) problems.push_back(problem);
    }
    if (error) {
        problems.push_back(Describe(oldData, error));
    } else if (fs::is_empty(oldData, error)) {
        // Reached only when every entry has left; one that was kept keeps the old directory too.
        fs::remove(oldData, error);
    }
    return problems;
}
