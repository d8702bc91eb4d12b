// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings: activation switches, the shortcut key and its text format. Read once at
// start-up; a change is saved and takes effect through a restart.
#pragma once

#include <wx/string.h>

#include <cstdint>

class ConfigFile;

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
    // What the config file means for the online service when the user has not chosen.
    bool ServiceImpliedByHost() const { return !serviceHost.empty(); }

    ConfigFile* config = nullptr;  // not owned
    bool mouseGestures = true;
    bool monitorClipboard = false;
    // Whether the online service (update check, missing-word reports, advert) is used: the
    // user's choice in the settings when they made one, else whether a service host is named
    // in the config file; off for a new user.
    bool onlineService = false;
    // "ServiceHost" as written into the config file by hand (trimmed; empty when absent). Only
    // read: the settings never write it.
    wxString serviceHost;
    Hotkey hotkey;
    // The skin chosen by name; empty to follow the desktop (dark skin with a dark theme). Only
    // a plain name (letters, digits, '-', '_') is ever read.
    wxString skin;
    // Whether the words shown are kept in the history file, and how many at most (the oldest
    // go first); read within 1..kMaxHistoryLimit, else the default.
    bool keepHistory = true;
    long historyLimit = kDefaultHistoryLimit;
    static constexpr long kDefaultHistoryLimit = 10000;
    static constexpr long kMaxHistoryLimit = 1000000;
    // The dictionaries in the reader's order with their ticks, as the lookup writes the list
    // ("en_bg:1;wordnet:0"); empty until the reader orders them.
    wxString dictionaries;
    // Speech: the headword spoken on request (Ctrl+P, the entry page's links), with the British
    // ("en-gb") or the American ("en-us") English voice.
    bool speech = true;
    wxString speechVoice = kBritishVoice;

    static const wxChar kBritishVoice[];
    static const wxChar kAmericanVoice[];
};

// The record read from the store, which it keeps for saving. The application opens the store and
// reads the record once at start-up, and hands both to whoever needs them.
Settings LoadSettings(ConfigFile& store);
