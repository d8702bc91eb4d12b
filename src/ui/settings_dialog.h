// The settings dialog: the two activation switches, the shortcut key, starting with the session
// and the online service.
#pragma once

#include <wx/dialog.h>

class HotkeyEntry;
class Settings;
class wxCheckBox;

class SettingsDialog : public wxDialog {
  public:
    SettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = wxDialogNameStr);
    ~SettingsDialog() override;

    // Shows the values of the record, and whether the program starts with the session (which
    // lives outside the record, in the desktop's autostart directory).
    void LoadFrom(const Settings& settings, bool startsWithSession = false);

    // The boxes, for reading what the user chose.
    HotkeyEntry* HotkeyBox() const { return m_hotkeyEntry; }
    wxCheckBox* MouseGesturesBox() const { return m_mouseGesturesBox; }
    wxCheckBox* MonitorClipboardBox() const { return m_monitorClipboardBox; }
    wxCheckBox* StartWithSessionBox() const { return m_startWithSessionBox; }
    wxCheckBox* OnlineServiceBox() const { return m_onlineServiceBox; }

  private:
    HotkeyEntry* m_hotkeyEntry = nullptr;
    wxCheckBox* m_mouseGesturesBox = nullptr;
    wxCheckBox* m_monitorClipboardBox = nullptr;
    wxCheckBox* m_startWithSessionBox = nullptr;
    wxCheckBox* m_onlineServiceBox = nullptr;
};
