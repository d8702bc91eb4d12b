// The settings dialog: the two activation switches and the shortcut key.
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

    // Shows the values of the record.
    void LoadFrom(const Settings& settings);

    HotkeyEntry* hotkeyEntry = nullptr;
    wxCheckBox* mouseGesturesBox = nullptr;
    wxCheckBox* monitorClipboardBox = nullptr;
};
