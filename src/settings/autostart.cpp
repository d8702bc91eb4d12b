// SPDX-License-Identifier: GPL-3.0-or-later
#include "autostart.h"

#include <unistd.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "storage/atomic_file.h"

namespace {

// Quotes an Exec argument as the desktop entry format requires: in double quotes, with the
// characters that stay special inside them escaped.
wxString QuoteExecArgument(const wxString& argument) {
    wxString quoted = "\"";
    for (const wxUniChar c : argument) {
        // A dollar sign is stored as \\$: reading the value as a desktop entry string leaves \$,
        // and undoing the Exec quoting then leaves a plain $. A single backslash would be used up
        // by the first step.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += "\\\\";
        quoted += c;
    }
    return quoted + "\"";
}

// Reads errno, so call it right after the failing call, before another library call can overwrite
// it.
wxString Reason(const wxString& path) {
    return path + ": " + wxString::FromUTF8(std::strerror(errno));
}

}  // namespace

wxString AutostartEntryPath(const wxString& configHome) {
    return configHome + "/autostart/org.orvik.Orvik.desktop";
}

// The switch follows the closing quote, so it reaches the program as a separate argument and not
// as part of its path.
wxString AutostartEntryText(const wxString& executable) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=orvik\n"
           "Comment=English-Bulgarian pop-up dictionary, waiting for the shortcut key\n"
           "Exec=" +
           QuoteExecArgument(executable) +
           " -quiet\n"
           "Icon=orvik\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool StartsWithSession(const wxString& entryPath) {
    wxFFile file;
    // The existence test comes first because wxFFile::Open logs an error for a missing file, while
    // having no entry is simply the "off" state.
    if (!wxFileName::FileExists(entryPath) || !file.Open(entryPath, "r")) return false;
    wxString text;
    if (!file.ReadAll(&text)) return false;
    // The leading newline ties the match to the start of a line, so a commented "#Hidden=true"
    // does not count.
    return !text.Contains("\nHidden=true");
}

bool SetStartWithSession(bool on, const wxString& entryPath, const wxString& executable,
                         wxString& error) {
    if (!on) {
        // An entry that is already gone counts as success, so switching off twice is harmless.
        if (unlink(entryPath.fn_str()) == 0 || errno == ENOENT) return true;
        error = Reason(entryPath);
        return false;
    }
    const wxString dir = wxPathOnly(entryPath);
    // With wxPATH_MKDIR_FULL missing parent directories are created too, as a new user may have no
    // config directory yet.
    if (!wxFileName::DirExists(dir) && !wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL)) {
        error = dir + ": the directory cannot be created";
        return false;
    }
    if (!WriteFileAtomically(std::string(entryPath.fn_str()),
                             AutostartEntryText(executable).utf8_string())) {
        error = Reason(entryPath);
        return false;
    }
    return true;
}
