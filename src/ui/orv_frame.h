// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: a borderless frame shaped and painted by the skin's background picture, whose
// whole client area is the layout view with the word box, the display and the status strip.
#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

#include "frame_context.h"

class HtmlView;
class OrvInput;
class OrvDisplay;

// The "command:" links of the skin pages.
enum class FrameCommand {
    Close,
    Back,
    Forward,
    Minimize,
    Settings,
    Say,           // the headword, in English
    SaySelection,  // the translation selected in the page, in Bulgarian
    Unknown
};
// Exact, case-sensitive match of the whole link target.
FrameCommand ParseFrameCommand(const wxString& target);
// The link target of a command; empty for Unknown.
wxString FrameCommandLink(FrameCommand command);
// What a command's button does, as its tooltip says it in the interface language; empty for
// Unknown.
wxString FrameCommandTip(FrameCommand command);

// Where a frame goes when no position was saved: its right edge 141 pixels left of the right
// edge of the area, its top 160 pixels below the area's top.
wxPoint FirstFramePosition(const wxRect& area, const wxSize& frameSize);

// The window outline given by a picture: its opaque pixels when every transparent pixel is fully
// transparent, else the whole picture; empty for no picture.
wxRegion FrameShape(const wxImage& picture);

class OrvFrame : public wxFrame {
  public:
    OrvFrame(wxWindow* parent, wxWindowID id, const wxString& title, const FrameContext& context);
    ~OrvFrame() override;

    const FrameContext& Context() const { return m_context; }

    // Word box empty (showing its prompt), the display its home page.
    void ShowHome();
    // ShowHome with the keyboard in the word box, the frame to the front and active.
    void ShowPrompt();
    // The page of kept words, with the prompt in the word box.
    void ShowHistoryPage();
    // Word box shows the text trimmed to letters, the display its translation (with history).
    // Showing and raising the frame is its owner's: a hidden frame is filled before it is shown.
    void ShowWord(const wxString& text);
    // Word box empty, the display the message that the desktop lets the program read no
    // selection of the program the user works in, and what to do instead.
    void ShowSelectionUnreadable();
    // Restores a minimised frame and brings it to the front.
    void Raise() override;
    // One step in the display's history; the word box follows the page.
    void GoBack();
    void GoForward();
    // Scrolls the translation by pages (negative: up), as the page keys do from the word box.
    void ScrollTranslation(int pages);
    // Called by the display after each page it shows: the back and forward buttons follow its
    // history.
    void PageShown();
    // Runs a "command:" link; an unknown one is logged.
    void HandleCommand(const wxString& target);
    // Speaks the shown headword in English (Ctrl+P, the entry page's link, the context menu).
    void SayHeadword();
    // Shows a note (such as that there is no sound device) in the status strip in place of the
    // version line, until the next note; an empty one brings the version line back.
    void ShowStatusNote(const wxString& note);
    // Loads "background.png" of the skin, sizes the frame to it and shapes it by its
    // transparent pixels.
    void LoadBackground();
    // Moves the frame where the program wants it. A move the program did not make (the user's
    // drag, the window manager's move on their behalf) makes the frame placed by the user.
    void PlaceAt(const wxPoint& at);
    // True when the user has moved the frame since it was last closed: translations then leave
    // it where they put it. Kept with the position, so that it holds across restarts.
    bool IsPlacedByUser() const { return m_placedByUser; }
    // Closing then only hides the frame (a closing that cannot be refused still destroys it):
    // the next translation reuses it, shaped background and all.
    void KeepWhenClosed(bool keep) { m_keepWhenClosed = keep; }
    // Run when the left, right or middle button is pressed over any window of the frame, after
    // the frame's own response: the application lets a frame it kept from the keyboard take it.
    void SetButtonPressHandler(std::function<void()> handler) {
        m_buttonPressHandler = std::move(handler);
    }

    // The size of a frame whose skin has no usable background picture.
    static constexpr int kFallbackWidth = 360;
    static constexpr int kFallbackHeight = 480;

    // The skin's picture, drawn behind every view; not ok when it could not be loaded.
    const wxBitmap& GetBackgroundPicture() const { return m_background; }

    // The layout view, and the word box and the display it made (null until then).
    HtmlView* View() const { return m_view; }
    OrvInput* Input() const { return m_input; }
    OrvDisplay* Display() const { return m_display; }
    // Called by the word box and the display as the layout page creates them, and with null as
    // they go.
    void SetInput(OrvInput* input) { m_input = input; }
    void SetDisplay(OrvDisplay* display) { m_display = display; }

  protected:
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnViewLeftDown(wxMouseEvent& event);
    void OnViewLeftUp(wxMouseEvent& event);
    void OnViewMotion(wxMouseEvent& event);
    // The mouse's back and forward buttons, pressed over any window of the frame.
    void OnAuxButton(wxMouseEvent& event);
    // A button pressed over any window of the frame: a frame shown without the keyboard takes
    // it now, as the user has chosen to work in it.
    void OnAnyButtonDown();
    // Ctrl+C and Ctrl+Insert wherever the focus is in the frame: the display's selection when
    // it has one, else the word box's. False when the key is not a copy key.
    bool CopyKey(const wxKeyEvent& event);
    // Tab and Shift+Tab: from the word box into the display's links and along them, back to the
    // box after the last one. False when the key is not for that (it is then passed on).
    bool MoveLinkFocus(int step);
    // The frame's position, and whether the user chose it, to the settings store.
    void SavePosition();
    // Where the last frame stood when that is on a display now; false when there is no such
    // position.
    bool RestorePosition();
    void OnMove(wxMoveEvent& event);
    // The user has put the frame where it is: saved shortly, once the move has come to rest.
    void MovedByUser();
    // The word box shows the word, or the prompt, as a shown page has it.
    void ShowWordInBox(const wxString& word);
    void ShowPromptInBox();
    // The box follows the display's current address after a step through the history.
    void ShowCurrentAddressInBox();
    // The tooltip of the button under the pointer of the layout view, if any.
    void UpdateButtonTip(const wxPoint& viewPosition);

    // Made by the frame the program creates, from its skin.
    HtmlView* m_view = nullptr;
    wxBitmap m_background;

  private:
    OrvInput* m_input = nullptr;
    OrvDisplay* m_display = nullptr;
    wxPoint m_dragOffset{0, 0};
    class ButtonFilter;
    FrameContext m_context;
    ButtonFilter* m_buttonFilter = nullptr;
    std::function<void()> m_buttonPressHandler;
    bool m_keepWhenClosed = false;
    bool m_placedByUser = false;
    // The program's latest moves: reports of these positions are not the user's.
    std::vector<wxPoint> m_programMoves;
    wxTimer m_saveTimer;
};

// The frame the program creates: background, position, icons, layout page and drop target
// taken from the skin and the settings.
class OrvLeftFrame : public OrvFrame {
  public:
    OrvLeftFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                 const FrameContext& context);
    ~OrvLeftFrame() override;

  private:
    bool m_iconsAsked = false;
};
