// The application's main window: finding the frame, creating it when there is none, placing it
// near a point and showing translations in it.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "ui/frame_context.h"

class OrvFrame;
class wxWindow;

// The main frame's window id.
constexpr int kMainFrameId = 6001;

class MainWindow {
  public:
    // The frame is created as a child of parent (the resident window), so that it goes with it.
    MainWindow(wxWindow* parent, const FrameContext& context);

    // The main frame if it exists (and is not being destroyed), else null.
    OrvFrame* Find() const;
    // The main frame, created when there is none, and shown.
    OrvFrame* Get();
    // The word box's prompt and the display's home page.
    void ShowPrompt();
    // The frame to the front; a new one shows the prompt.
    void Raise();
    void ShowTranslation(const wxString& text);
    // As ShowTranslation, first moving the frame near the point when asked to.
    void ShowTranslationAt(const wxString& text, const wxPoint& point, bool placeNearPoint);
    void Minimize();
    void Back();
    void Forward();

  private:
    void PlaceNearPoint(OrvFrame* frame, const wxPoint& point);

    wxWindow* m_parent;
    FrameContext m_context;
};
