// The per-user settings: activation switches, the shortcut key and its text format. Read once at
// start-up; a change is saved and takes effect through a restart.
#pragma once

#include <wx/string.h>

#include <cstdint>

class wxConfigBase;

struct Hotkey {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    std::int32_t keyCode = 0;  // 'A'..'Z', or 0 for none

    void Parse(const wxString& text);
    wxString Format() const;
    bool IsValid() const;
    bool operator==(const Hotkey& o) const {
        return shift == o.shift && ctrl == o.ctrl && alt == o.alt && keyCode == o.keyCode;
    }
    bool operator!=(const Hotkey& o) const { return !(*this == o); }
};

class Settings {
  public:
    bool Load();
    bool Save();

    wxConfigBase* config = nullptr;  // not owned
    bool mouseGestures = true;
    bool monitorClipboard = false;
    // The online service (update check, missing-word reports, advert): off until chosen.
    bool onlineService = false;
    Hotkey hotkey;
    // The skin chosen by name; empty to follow the desktop (dark skin with a dark theme). Only
    // a plain name (letters, digits, '-', '_') is ever read.
    wxString skin;
};

// The record read from the default config store, which it keeps for saving. When no store is
// set yet, the user's config file (UserConfigPath) becomes it. The application reads it once at
// start-up and hands it to whoever needs it.
Settings LoadSettings();
