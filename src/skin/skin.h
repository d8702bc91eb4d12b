// SPDX-License-Identifier: GPL-3.0-or-later
// The skin: the installed and per-user skin directories, the active skin and the lookup of a
// skin file with a fallback to the installed default skin.
#pragma once

#include <wx/string.h>

class Skin {
  public:
    // Empty: no directory known; FindFile then only sees the working directory.
    Skin() = default;
    // Finds <appDir>/skins/default/ and <userDataDir>/skins/ (creating userDataDir itself when
    // missing, never its "skins" directory). Problems are logged; CurrentSkinDir() stays empty.
    Skin(const wxString& appDir, const wxString& userDataDir);

    // Selects the user's copy of the named skin, else the installed one, and makes it the
    // working directory. False (nothing changed) when neither exists.
    bool SetSkin(const wxString& name);
    // Full path of a file of the active skin, else of the installed default skin; empty (and
    // the error "The file %s can not be found", with the directories looked in, logged) otherwise.
    // Only plain file names are looked up: a name with a path separator or ".." is never resolved.
    wxString FindFile(const wxString& name) const;
    // The layout page of the main window.
    wxString GetSkinPage() const { return FindFile("orvik.htm"); }

    // Each ends with a separator, or is empty when unknown.
    const wxString& UserSkinsDir() const { return m_userSkinsDir; }
    const wxString& DefaultSkinDir() const { return m_defaultSkinDir; }
    const wxString& CurrentSkinDir() const { return m_currentSkinDir; }

  private:
    wxString m_userSkinsDir;
    wxString m_defaultSkinDir;
    wxString m_currentSkinDir;
};

// True when the name can only mean a file directly inside a skin directory: not empty, no
// path separator (either kind), no "..", no control characters.
bool IsPlainSkinFileName(const wxString& name);

// The installed skins the settings offer besides a skin of the user's own.
extern const char kDefaultSkinName[];
extern const char kDarkSkinName[];

// The skin to use: the one chosen in the settings, else the dark skin on a dark desktop and the
// default one on any other.
wxString SkinToUse(const wxString& chosen, bool darkDesktop);
