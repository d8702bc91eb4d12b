// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog: a change of the record takes effect by saving it and restarting the
// program; starting with the session is the desktop's autostart entry, changed at once.
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/spinctrl.h>

#include "language/translation.h"
#include "lookup/shelf.h"
#include "main_window.h"
#include "orv_app.h"
#include "settings/autostart.h"
#include "settings/settings.h"
#include "settings/user_paths.h"
#include "ui/hotkey_entry.h"
#include "ui/orv_frame.h"
#include "ui/settings_dialog.h"

void OrvApp::ShowSettings() {
    // The autostart directory is a sibling of the program's own config directory.
    const wxString entryPath = AutostartEntryPath(wxPathOnly(CurrentUserPaths().configDir));
    const bool startsWithSession = StartsWithSession(entryPath);
    // Over the main window when it is on screen: a window manager then keeps the dialog with it.
    OrvFrame* frame = m_mainWindow ? m_mainWindow->Find() : nullptr;
    wxWindow* parent = frame && frame->IsShown() ? frame : nullptr;
    SettingsDialog dialog(parent, wxID_ANY, Tr("Настройки"), wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE, "hotkeyDlg");
    dialog.LoadFrom(m_settings, startsWithSession);
    if (m_history) dialog.SetClearHistory([this] { ClearHistory(); });
    Shelf listed = FindDictionaries(DictionaryDirectories(m_appDir, m_userDir));
    ApplyDictionaryOrder(listed, m_settings.dictionaries);
    const wxString listedOrder = DictionaryOrderText(listed);
    dialog.ListDictionaries(std::move(listed));
    dialog.CentreOver(parent);
    if (dialog.ShowModal() != wxID_OK) return;

    const bool startWithSession = dialog.StartWithSessionBox()->GetValue();
    if (startWithSession != startsWithSession) {
        wxString error;
        if (!SetStartWithSession(startWithSession, entryPath, m_executable, error))
            wxLogError("%s", error);
    }

    const bool gestures = dialog.MouseGesturesBox()->GetValue();
    const bool clipboard = dialog.MonitorClipboardBox()->GetValue();
    const bool online = dialog.OnlineServiceBox()->GetValue();
    const Hotkey& key = dialog.HotkeyBox()->GetHotkey();
    const wxString skin = dialog.ChosenSkin();
    // The history's settings take effect at once, without a restart.
    const bool keepHistory = dialog.KeepHistoryBox()->GetValue();
    const long historyLimit = dialog.HistoryLimitBox()->GetValue();
    if (keepHistory != m_settings.keepHistory || historyLimit != m_settings.historyLimit) {
        m_settings.keepHistory = keepHistory;
        m_settings.historyLimit = historyLimit;
        ApplyHistorySettings();
        m_settings.Save();
    }
    const wxString dictionaries = DictionaryOrderText(dialog.ChosenDictionaries());
    const bool speech = dialog.SpeechBox()->GetValue();
    const wxString voice = dialog.ChosenVoice();
    if (speech != m_settings.speech || voice != m_settings.speechVoice) {
        // Takes effect at once, without a restart.
        m_settings.speech = speech;
        m_settings.speechVoice = voice;
        if (!speech) m_speaker.reset();
        m_settings.Save();
    }
    if (clipboard == m_settings.monitorClipboard && gestures == m_settings.mouseGestures &&
        online == m_settings.onlineService && key == m_settings.hotkey && skin == m_settings.skin &&
        dictionaries == listedOrder)
        return;

    m_settings.mouseGestures = gestures;
    m_settings.monitorClipboard = clipboard;
    m_settings.onlineService = online;
    m_settings.hotkey = key;
    m_settings.skin = skin;
    if (dictionaries != listedOrder) m_settings.dictionaries = dictionaries;
    // A failed save is not reported: the new copy reads whatever the store holds.
    m_settings.Save();
    Restart();
}
