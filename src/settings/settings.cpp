// The activation settings in the per-user config store.
#include "settings.h"

#include <wx/config.h>

#include "config_file.h"

namespace {

const char kMouseGestures[] = "MouseGestures";
const char kMonitorClipboard[] = "MonitorClipboard";
const char kShortcutKey[] = "ShortcutKey";
const char kOnlineService[] = "OnlineService";
const char kDefaultShortcut[] = "Ctrl + Alt + Z";

}  // namespace

bool Settings::Load() {
    // Missing or unreadable values fall back to the defaults, which are never written back.
    if (!config || !config->Read(kMouseGestures, &mouseGestures, true)) mouseGestures = true;
    if (!config || !config->Read(kMonitorClipboard, &monitorClipboard, false))
        monitorClipboard = false;
    if (!config || !config->Read(kOnlineService, &onlineService, false)) onlineService = false;
    wxString text = kDefaultShortcut;
    if (config && !config->Read(kShortcutKey, &text)) text = kDefaultShortcut;
    hotkey.Parse(text);
    return true;
}

bool Settings::Save() {
    return config && config->Write(kMouseGestures, mouseGestures) &&
           config->Write(kMonitorClipboard, monitorClipboard) &&
           config->Write(kOnlineService, onlineService) &&
           config->Write(kShortcutKey, hotkey.Format()) && config->Flush();
}

Settings LoadSettings() {
    Settings settings;
    settings.config = wxConfigBase::Get(false);
    if (!settings.config) {
        wxConfigBase::Set(new ConfigFile(UserConfigPath()));
        settings.config = wxConfigBase::Get(false);
    }
    settings.Load();
    return settings;
}
