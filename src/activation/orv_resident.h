// The hidden resident window: owns the shortcut key, watches the clipboard, runs captures,
// serves the private messages of other processes and owns the main frame.
#pragma once

#include <wx/frame.h>
#include <wx/gdicmn.h>

class OrvFrame;

class OrvResident : public wxFrame {
public:
    OrvResident();
    ~OrvResident() override;

    // The main frame (window id 6001), created on first use.
    OrvFrame* GetMainFrame();
    void ShowMainFrame();
    void Raise() override;
    void ShowTranslation(const wxString& text);
    void ShowTranslationAt(const wxString& text, const wxPoint& point);

    // The rest of the interface (capture, messages, clipboard monitoring) is added by the
    // activation code.
};
