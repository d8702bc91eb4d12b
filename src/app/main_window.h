// SPDX-License-Identifier: GPL-3.0-or-later
// The application's main window: finding the frame, creating it when there is none, placing it
// near a point and showing translations in it.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "ui/frame_context.h"

class OrvFrame;
class Platform;
class wxWindow;

// The main frame's window id.
constexpr int kMainFrameId = 6001;

class MainWindow {
  public:
    // The frame is created as a child of parent (the resident window), so that it goes with it.
    // The platform brings a shown frame forward without taking the keyboard.
    MainWindow(wxWindow* parent, const FrameContext& context, Platform& platform);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The main frame if it exists (and is not being destroyed), else null. A closed frame is
    // kept hidden for the next translation.
    OrvFrame* Find() const;
    // True when the main frame is on screen and has the keyboard focus.
    bool IsActive() const;
    // True when the user works in the main frame at the point: it has the keyboard focus and the
    // point lies on it. Having the focus alone proves nothing: showing the frame takes it.
    bool IsWorkingAt(const wxPoint& point) const;
    // The main frame, created when there is none, and shown.
    OrvFrame* Get();
    // The frame, made when there is none, shown or not.
    OrvFrame* FindOrCreate();
    // The word box's prompt and the display's home page.
    void ShowPrompt();
    // The frame to the front; a new or hidden one shows the prompt.
    void Raise();
    // The frame as it was left (a new one with the prompt) in front, the keyboard left alone.
    void ShowAsLeft();
    // The frame with the message that the selection cannot be read, shown without the focus.
    void ShowSelectionUnreadable();
    void ShowTranslation(const wxString& text);
    // As ShowTranslation, first moving the frame near the point when asked to.
    void ShowTranslationAt(const wxString& text, const wxPoint& point, bool placeNearPoint);
    void Minimize();
    void Back();
    void Forward();
    // The page of kept words, in the frame (created when there is none) shown in front.
    void ShowHistory();

  private:
    // The main frame if it is on screen, else null: commands for its pages do not show it.
    OrvFrame* FindShown() const;
    void PlaceNearPoint(OrvFrame* frame, const wxPoint& point);
    // The translation in the frame, then the frame shown and to the front.
    void ShowFilled(OrvFrame* frame, const wxString& text);
    // Shows the frame in front of the others without taking the keyboard from the program the
    // user works in: a translation is looked at, and only a click makes the frame active.
    void ShowWithoutFocus(OrvFrame* frame);

    wxWindow* m_parent;
    FrameContext m_context;
    Platform& m_platform;
};
