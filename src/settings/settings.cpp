// SPDX-License-Identifier: GPL-3.0-or-later
// The activation settings in the per-user config store.
#include "settings.h"

#include <wx/config.h>
#include <wx/wxcrt.h>

#include "config_file.h"

namespace {

const char kMouseGestures[] = "MouseGestures";
const char kMonitorClipboard[] = "MonitorClipboard";
const char kShortcutKey[] = "ShortcutKey";
const char kOnlineService[] = "OnlineService";
const char kSkin[] = "Skin";
const char kSpeech[] = "Speech";
const char kSpeechVoice[] = "SpeechVoice";
const char kServiceHost[] = "ServiceHost";
const char kKeepHistory[] = "KeepHistory";
const char kHistoryLimit[] = "HistoryLimit";
const char kDictionaries[] = "Dictionaries";
const char kDefaultShortcut[] = "Ctrl + Alt + Z";

// A skin name from the store becomes part of a directory path: nothing that could leave the
// skins' directory is taken.
bool IsPlainName(const wxString& name) {
    for (wxUniChar c : name)
        if (!(wxIsalnum(c) && c.IsAscii()) && c != '-' && c != '_') return false;
    return true;
}

}  // namespace

bool Settings::Load() {
    // Missing or unreadable values fall back to the defaults, which are never written back.
    if (!config || !config->Read(kMouseGestures, &mouseGestures, true)) mouseGestures = true;
    if (!config || !config->Read(kMonitorClipboard, &monitorClipboard, false))
        monitorClipboard = false;
    if (!config || !config->Read(kServiceHost, &serviceHost)) serviceHost.clear();
    serviceHost.Trim(true).Trim(false);
    // A host named by hand is consent of its own, until the user decides in the settings.
    if (!config || !config->Read(kOnlineService, &onlineService))
        onlineService = ServiceImpliedByHost();
    wxString text = kDefaultShortcut;
    if (config && !config->Read(kShortcutKey, &text)) text = kDefaultShortcut;
    hotkey.Parse(text);
    if (!config || !config->Read(kSkin, &skin) || !IsPlainName(skin)) skin.clear();
    if (!config || !config->Read(kKeepHistory, &keepHistory, true)) keepHistory = true;
    if (!config || !config->Read(kHistoryLimit, &historyLimit, kDefaultHistoryLimit) ||
        historyLimit < 1 || historyLimit > kMaxHistoryLimit)
        historyLimit = kDefaultHistoryLimit;
    if (!config || !config->Read(kDictionaries, &dictionaries)) dictionaries.clear();
    if (!config || !config->Read(kSpeech, &speech, true)) speech = true;
    if (!config || !config->Read(kSpeechVoice, &speechVoice) || speechVoice != kAmericanVoice)
        speechVoice = kBritishVoice;
    return true;
}

bool Settings::Save() {
    if (!config) return false;
    // Following the desktop is no value of its own: the key is left out.
    const bool skinSaved = skin.empty() ? (!config->HasEntry(kSkin) || config->DeleteEntry(kSkin))
                                        : config->Write(kSkin, skin);
    // A choice is written once the user goes against what the host alone means (or has made
    // one before): until then a host named later still counts as consent.
    const bool onlineSaved =
        (!config->HasEntry(kOnlineService) && onlineService == ServiceImpliedByHost()) ||
        config->Write(kOnlineService, onlineService);
    // The history's keys are written once they differ from the defaults (or were there).
    const bool historySaved =
        ((keepHistory && !config->HasEntry(kKeepHistory)) ||
         config->Write(kKeepHistory, keepHistory)) &&
        ((historyLimit == kDefaultHistoryLimit && !config->HasEntry(kHistoryLimit)) ||
         config->Write(kHistoryLimit, historyLimit));
    const bool dictionariesSaved =
        dictionaries.empty()
            ? (!config->HasEntry(kDictionaries) || config->DeleteEntry(kDictionaries))
            : config->Write(kDictionaries, dictionaries);
    // Speech on with the British voice is the default: the keys are written once changed.
    const bool speechSaved =
        ((speech && !config->HasEntry(kSpeech)) || config->Write(kSpeech, speech)) &&
        ((speechVoice == kBritishVoice && !config->HasEntry(kSpeechVoice)) ||
         config->Write(kSpeechVoice, speechVoice));
    return config->Write(kMouseGestures, mouseGestures) && dictionariesSaved &&
           config->Write(kMonitorClipboard, monitorClipboard) && onlineSaved &&
           config->Write(kShortcutKey, hotkey.Format()) && skinSaved && historySaved &&
           speechSaved && config->Flush();
}

const wxChar Settings::kBritishVoice[] = wxS("en-gb");
const wxChar Settings::kAmericanVoice[] = wxS("en-us");

Settings LoadSettings(ConfigFile& store) {
    Settings settings;
    settings.config = &store;
    settings.Load();
    return settings;
}
