// The settings dialog: a change takes effect by saving it and restarting the program.
#include <wx/checkbox.h>

#include "orv_app.h"
#include "settings/settings.h"
#include "ui/hotkey_entry.h"
#include "ui/settings_dialog.h"

void OrvApp::ShowSettings() {
    Settings* settings = GetSettings();
    if (!settings) return;
    SettingsDialog dialog(nullptr, wxID_ANY, wxString::FromUTF8("Настройки"), wxDefaultPosition,
                          wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "hotkeyDlg");
    dialog.LoadFrom(*settings);
    if (dialog.ShowModal() != wxID_OK) return;

    const bool gestures = dialog.mouseGesturesBox->GetValue();
    const bool clipboard = dialog.monitorClipboardBox->GetValue();
    const Hotkey& key = dialog.hotkeyEntry->hotkey;
    if (clipboard == settings->monitorClipboard && gestures == settings->mouseGestures &&
        key == settings->hotkey)
        return;

    settings->mouseGestures = gestures;
    settings->monitorClipboard = clipboard;
    settings->hotkey = key;
    // A failed save is not reported: the new copy reads whatever the store holds.
    settings->Save();
    Restart();
}
