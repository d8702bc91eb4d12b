// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

// The directory with volume and a trailing separator.
wxString WithSeparator(const wxFileName& dir) {
    return dir.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

// The failure is reported by the caller in its own words.
bool MakeDirQuietly(const wxString& path) {
    wxLogNull quiet;
    return wxMkdir(path, 0777);
}

}  // namespace

const char kDefaultSkinName[] = "default";
const char kDarkSkinName[] = "dark";

wxString SkinToUse(const wxString& chosen, bool darkDesktop) {
    if (!chosen.empty()) return chosen;
    return darkDesktop ? kDarkSkinName : kDefaultSkinName;
}

bool IsPlainSkinFileName(const wxString& name) {
    if (name.empty() || name.Contains("..")) return false;
    for (wxUniChar c : name) {
        // Both separators are refused: skins and links written on another system use either.
        if (c == '/' || c == '\\' || c.GetValue() < 0x20 || c.GetValue() == 0x7f) return false;
    }
    return name != ".";
}

Skin::Skin(const wxString& appDir, const wxString& userDataDir) {
    wxFileName installed = wxFileName::DirName(appDir);
    installed.AppendDir("skins");
    installed.AppendDir("default");
    if (!appDir.empty() && installed.DirExists())
        m_defaultSkinDir = WithSeparator(installed);
    else
        wxLogError("Internal Error: Default skin dir not existing: %s", installed.GetFullPath());

    wxFileName user = wxFileName::DirName(userDataDir);
    if (userDataDir.empty() || (!user.DirExists() && !MakeDirQuietly(user.GetPath()))) {
        wxLogError("Internal Error: Unable to create user dir %s", userDataDir);
        return;
    }
    user.AppendDir("skins");
    if (user.DirExists()) m_userSkinsDir = WithSeparator(user);
}

bool Skin::SetSkin(const wxString& name) {
    wxString candidate;
    if (!m_userSkinsDir.empty() && wxDirExists(m_userSkinsDir) &&
        wxDirExists(m_userSkinsDir + name)) {
        candidate = m_userSkinsDir + name;
    } else if (!m_defaultSkinDir.empty()) {
        wxFileName installed = wxFileName::DirName(m_defaultSkinDir);
        installed.RemoveLastDir();
        installed.AppendDir(name);
        if (installed.DirExists()) candidate = installed.GetPath();
    }
    if (candidate.empty()) return false;
    wxString dir = WithSeparator(wxFileName::DirName(candidate));
    if (!wxSetWorkingDirectory(dir)) return false;
    m_currentSkinDir = dir;
    return true;
}

wxString Skin::FindFile(const wxString& name) const {
    // Page names reach here from links and from text other programs hand over; only a file
    // directly inside a skin directory may be shown.
    if (IsPlainSkinFileName(name)) {
        if (wxFileExists(m_currentSkinDir + name)) return m_currentSkinDir + name;
        if (wxFileExists(m_defaultSkinDir + name)) return m_defaultSkinDir + name;
        // Name the places looked in, so that a broken installation can be put right.
        wxString places = m_currentSkinDir.empty() ? wxGetCwd() + "/" : m_currentSkinDir;
        if (!m_defaultSkinDir.empty() && m_defaultSkinDir != m_currentSkinDir)
            places += " or " + m_defaultSkinDir;
        wxLogError("The file %s can not be found in %s", name, places);
        return wxString();
    }
    wxLogError("The file %s can not be found", name);
    return wxString();
}
