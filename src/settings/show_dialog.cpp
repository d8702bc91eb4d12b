// Settings::ShowDialog: a change takes effect by saving it and restarting the program.
#include <wx/checkbox.h>

#include "hotkey_entry.h"
#include "orv_app.h"
#include "settings.h"
#include "settings_dialog.h"

void Settings::ShowDialog() {
    SettingsDialog dialog(nullptr, wxID_ANY, wxString::FromUTF8("Настройки"), wxDefaultPosition,
                          wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "hotkeyDlg");
    dialog.LoadFrom(*this);
    if (dialog.ShowModal() != wxID_OK) return;

    const bool gestures = dialog.mouseGesturesBox->GetValue();
    const bool clipboard = dialog.monitorClipboardBox->GetValue();
    const Hotkey& key = dialog.hotkeyEntry->hotkey;
    if (clipboard == monitorClipboard && gestures == mouseGestures && key == hotkey) return;

    mouseGestures = gestures;
    monitorClipboard = clipboard;
    hotkey = key;
    // A failed save is not reported: the new copy reads whatever the store holds.
    Save();
    wxGetApp().Restart();
}
