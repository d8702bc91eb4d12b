// SPDX-License-Identifier: GPL-3.0-or-later
#include "orv_frame.h"

#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/region.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <vector>

#include "application/application.h"
#include "html_view.h"
#include "language/translation.h"
#include "lookup/lookup.h"
#include "orv_display.h"
#include "orv_input.h"
#include "orv_status_bar.h"
#include "pages/history_page.h"
#include "settings/config_file.h"
#include "settings/frame_position.h"
#include "settings/user_paths.h"
#include "skin/skin.h"
#include "skin_picture_cache.h"

namespace {

constexpr long kFrameStyle =
    wxNO_BORDER | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxFRAME_SHAPED;

// A drag sends a move for every step: the position is written once the window has stood still
// this long.
constexpr int kSaveAfterMoveMs = 400;
// How many of the program's own moves may still be reported back.
constexpr size_t kProgramMovesKept = 8;

}  // namespace

// Mouse events reach whichever window is under the pointer and do not travel up to the frame;
// this filter sees the presses for every window of the frame.
class OrvFrame::ButtonFilter : public wxEventFilter {
  public:
    explicit ButtonFilter(OrvFrame* frame) : m_frame(frame) {}

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        const bool aux = type == wxEVT_AUX1_DOWN || type == wxEVT_AUX2_DOWN;
        if (!aux && type != wxEVT_LEFT_DOWN && type != wxEVT_RIGHT_DOWN &&
            type != wxEVT_MIDDLE_DOWN)
            return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (!window || wxGetTopLevelParent(window) != m_frame) return Event_Skip;
        m_frame->OnAnyButtonDown();
        if (!aux) {
            if (m_frame->m_buttonPressHandler) m_frame->m_buttonPressHandler();
            return Event_Skip;
        }
        m_frame->OnAuxButton(static_cast<wxMouseEvent&>(event));
        return Event_Processed;
    }

  private:
    OrvFrame* m_frame;
};

OrvFrame::OrvFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                   const FrameContext& context)
    : wxFrame(parent, id, title, wxDefaultPosition, wxDefaultSize, kFrameStyle, "frame"),
      m_context(context),
      m_saveTimer(this) {
    Bind(wxEVT_CLOSE_WINDOW, &OrvFrame::OnClose, this);
    Bind(wxEVT_MOVE, &OrvFrame::OnMove, this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { SavePosition(); }, m_saveTimer.GetId());
    Bind(wxEVT_CHAR_HOOK, &OrvFrame::OnCharHook, this);
    m_view = new HtmlView(this, wxHW_SCROLLBAR_NEVER);
    m_view->AcceptLayoutTags(true);
    m_view->Bind(wxEVT_LEFT_DOWN, &OrvFrame::OnViewLeftDown, this);
    m_view->Bind(wxEVT_LEFT_UP, &OrvFrame::OnViewLeftUp, this);
    m_view->Bind(wxEVT_MOTION, &OrvFrame::OnViewMotion, this);
    m_buttonFilter = new ButtonFilter(this);
    wxEvtHandler::AddFilter(m_buttonFilter);
}

OrvFrame::~OrvFrame() {
    // A move not yet written (the program ends, or restarts after a change of settings).
    if (m_saveTimer.IsRunning()) {
        m_saveTimer.Stop();
        SavePosition();
    }
    wxEvtHandler::RemoveFilter(m_buttonFilter);
    delete m_buttonFilter;
}

void OrvFrame::ShowHome() {
    ShowPromptInBox();
    if (m_display) m_display->GoHome();
}

void OrvFrame::ShowPrompt() {
    ShowHome();
    Raise();
    if (m_input) m_input->SetFocus();
}

void OrvFrame::ShowHistoryPage() {
    ShowPromptInBox();
    if (m_display) m_display->ShowHistoryPage(true);
}

void OrvFrame::ShowWord(const wxString& text) {
    wxString word = TrimmedWord(text);
    ShowWordInBox(word);
    if (m_display) m_display->DisplayTranslation(word, true);
}

void OrvFrame::ShowSelectionUnreadable() {
    ShowPromptInBox();
    if (m_display) {
        m_display->ShowNotice(
            Tr("Този работен плот не позволява на orvik да прочете избрания текст. Копирайте "
               "думата (Ctrl+C) и я поставете в полето горе или я напишете там."));
    }
}

void OrvFrame::ShowWordInBox(const wxString& word) {
    if (m_input) m_input->ShowText(word);
}

void OrvFrame::ShowPromptInBox() {
    // The box is left empty: its hint asks for a word.
    if (m_input) m_input->ShowText(wxString());
}

void OrvFrame::ShowCurrentAddressInBox() {
    if (!m_display) return;
    const wxString address = m_display->History().Current();
    // A skin page (the welcome page) has no word of its own: the box asks for one.
    if (address.StartsWith(OrvDisplay::kPageAddressPrefix) || address.StartsWith(kHistoryAddress))
        ShowPromptInBox();
    else
        ShowWordInBox(TrimmedWord(address));
}

void OrvFrame::Raise() {
    if (IsIconized()) Iconize(false);
    wxFrame::Raise();
}

void OrvFrame::GoBack() {
    if (m_display && m_display->GoBack()) ShowCurrentAddressInBox();
}

void OrvFrame::GoForward() {
    if (m_display && m_display->GoForward()) ShowCurrentAddressInBox();
}

void OrvFrame::ScrollTranslation(int pages) {
    if (m_display) m_display->ScrollByPages(pages);
}

void OrvFrame::PageShown() {
    if (!m_display || !m_view) return;
    const DisplayHistory& history = m_display->History();
    std::vector<wxString> disabled;
    if (history.Position() <= 0) disabled.push_back(FrameCommandLink(FrameCommand::Back));
    if (history.Position() + 1 >= static_cast<std::int32_t>(history.Count()))
        disabled.push_back(FrameCommandLink(FrameCommand::Forward));
    m_view->SetDisabledLinks(disabled);
}

void OrvFrame::UpdateButtonTip(const wxPoint& viewPosition) {
    if (!m_view) return;
    const wxHtmlContainerCell* page = m_view->GetInternalRepresentation();
    const wxHtmlCell* cell = page ? page->FindCellByPos(viewPosition.x, viewPosition.y) : nullptr;
    const wxHtmlLinkInfo* link = cell ? cell->GetLink() : nullptr;
    const wxString tip = link ? FrameCommandTip(ParseFrameCommand(link->GetHref())) : wxString();
    // Set only on a change: setting it again would restart the tooltip's delay.
    const wxToolTip* current = m_view->GetToolTip();
    if (tip.empty() && current) {
        m_view->UnsetToolTip();
    } else if (!tip.empty() && (!current || current->GetTip() != tip)) {
        m_view->SetToolTip(tip);
    }
}

void OrvFrame::HandleCommand(const wxString& target) {
    switch (ParseFrameCommand(target)) {
        case FrameCommand::Close:
            Close(false);
            break;
        case FrameCommand::Back:
            GoBack();
            break;
        case FrameCommand::Forward:
            GoForward();
            break;
        case FrameCommand::Minimize:
            Iconize(true);
            break;
        case FrameCommand::Settings:
            m_context.app.ShowSettings();
            break;
        case FrameCommand::Say:
            SayHeadword();
            break;
        case FrameCommand::SaySelection:
            if (m_display) {
                const wxString selected = m_display->SelectedText();
                if (selected.empty())
                    ShowStatusNote(Tr("Избери превод, за да го чуеш."));
                else
                    m_context.app.Speak(selected, SpeechLanguage::Bulgarian);
            }
            break;
        case FrameCommand::Unknown:
            wxLogError("Unknown command was issued: %s", target);
            break;
    }
}

void OrvFrame::SayHeadword() {
    if (!m_context.app.IsSpeechOn() || !m_display) return;
    const wxString headword = m_display->ShownHeadword();
    if (!headword.empty()) m_context.app.Speak(headword, SpeechLanguage::English);
}

void OrvFrame::ShowStatusNote(const wxString& note) {
    if (auto* strip = dynamic_cast<OrvStatusBar*>(FindWindowByName(OrvStatusBar::kName, this)))
        strip->ShowNote(note);
}

void OrvFrame::LoadBackground() {
    wxString path = m_context.skin.FindFile("background.png");
    const SkinPicture loaded = LoadSkinPicture(path, CurrentUserCacheDir());
    const wxImage& picture = loaded.picture;
    m_background = picture.IsOk() ? wxBitmap(picture) : wxBitmap();
    if (!m_background.IsOk()) {
        // Without its picture the window keeps a plain rectangle, so that the word box and the
        // display stay usable until the skin is repaired.
        SetSize(wxSize(kFallbackWidth, kFallbackHeight));
        return;
    }
    // On a screen of twice the density the skin's picture of twice the size is drawn pixel for
    // pixel, where the ordinary one would be blown up and blurred. The window keeps the
    // ordinary picture's size and outline.
    if (GetContentScaleFactor() >= 2) {
        wxLogNull quiet;  // a skin without one simply keeps the ordinary picture
        const wxString sharp = m_context.skin.FindFile("background@2x.png");
        wxImage large;
        // Only the same skin's own: another skin's picture would have other colours.
        if (!sharp.empty() && wxPathOnly(sharp) == wxPathOnly(path) &&
            large.LoadFile(sharp, wxBITMAP_TYPE_PNG) && large.GetSize() == picture.GetSize() * 2) {
            m_background = wxBitmap(large);
            m_background.SetScaleFactor(2);
        }
    }
    SetSize(picture.GetSize());
    SetShape(loaded.shape);
}

void OrvFrame::SavePosition() {
    if (m_context.store)
        WriteFramePosition(*m_context.store, FramePosition{GetPosition(), m_placedByUser});
}

bool OrvFrame::RestorePosition() {
    const std::optional<FramePosition> saved =
        m_context.store ? ReadFramePosition(*m_context.store) : std::nullopt;
    // A display that has gone away would leave the window where nobody can reach it.
    if (!saved || wxDisplay::GetFromPoint(saved->at + GetSize() / 2) == wxNOT_FOUND) return false;
    PlaceAt(saved->at);
    m_placedByUser = saved->chosenByUser;
    return true;
}

void OrvFrame::PlaceAt(const wxPoint& at) {
    m_programMoves.push_back(at);
    if (m_programMoves.size() > kProgramMovesKept) m_programMoves.erase(m_programMoves.begin());
    Move(at);
}

void OrvFrame::OnMove(wxMoveEvent& event) {
    event.Skip();
    // The toolkit reports a move at once and again when the window system has made it, by
    // then perhaps after the next one: any of the program's recent positions is its own.
    if (std::find(m_programMoves.begin(), m_programMoves.end(), GetPosition()) !=
        m_programMoves.end())
        return;
    if (IsShown()) MovedByUser();
}

void OrvFrame::MovedByUser() {
    m_placedByUser = true;
    m_programMoves.clear();
    m_saveTimer.StartOnce(kSaveAfterMoveMs);
}

void OrvFrame::OnClose(wxCloseEvent& event) {
    // Put away: the next translation is placed at its word again.
    m_placedByUser = false;
    m_saveTimer.Stop();
    SavePosition();
    if (m_keepWhenClosed && event.CanVeto()) {
        Hide();
        event.Veto();
        return;
    }
    event.Skip();
}

void OrvFrame::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool alt = event.GetModifiers() == wxMOD_ALT;
    const bool plain = event.GetModifiers() == wxMOD_NONE;
    wxWindow* focus = FindFocus();
    const bool inDisplay = m_display && focus == m_display;
    if (key == WXK_BROWSER_BACK || (alt && (key == WXK_LEFT || key == WXK_NUMPAD_LEFT)) ||
        (plain && key == WXK_BACK && inDisplay)) {
        GoBack();
    } else if (key == WXK_BROWSER_FORWARD ||
               (alt && (key == WXK_RIGHT || key == WXK_NUMPAD_RIGHT))) {
        GoForward();
    } else if (key == WXK_BROWSER_HOME) {
        ShowPrompt();
    } else if (key == WXK_TAB && (plain || event.GetModifiers() == wxMOD_SHIFT) &&
               MoveLinkFocus(event.ShiftDown() ? -1 : 1)) {
        // Tab goes from the word box through the page's links and back to the box.
    } else if (plain && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && inDisplay &&
               m_display->FollowFocusedLink()) {
    } else if (CopyKey(event)) {
        // Copied from the part of the window that has a selection, whichever has the focus.
    } else if (key == 'D' && event.GetModifiers() == wxMOD_CONTROL && m_display &&
               m_display->ToggleFavourite()) {
        // The word on the page is marked, or unmarked, as the star beside it does.
    } else if (key == 'H' && event.GetModifiers() == wxMOD_CONTROL) {
        ShowHistoryPage();
    } else if (key == 'P' && event.GetModifiers() == wxMOD_CONTROL) {
        SayHeadword();
    } else if (key == ',' && event.GetModifiers() == wxMOD_CONTROL) {
        // The desktop's usual key for preferences; the gear is only a picture in the page.
        m_context.app.ShowSettings();
    } else if (plain &&
               (key == WXK_PAGEDOWN || key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEDOWN ||
                key == WXK_NUMPAD_PAGEUP) &&
               m_input && focus == m_input) {
        // The word box has no use for the page keys: they turn the translation's pages.
        ScrollTranslation(key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEDOWN ? 1 : -1);
    } else if (plain && key == WXK_ESCAPE && !(m_input && m_input->IsPopupShown())) {
        // Escape first closes the word box's suggestions (the box sees it then), and only then
        // puts the window away as its close button does.
        Close(false);
    } else {
        event.Skip();
    }
}

bool OrvFrame::MoveLinkFocus(int step) {
    if (!m_display || !m_input) return false;
    wxWindow* focus = FindFocus();
    if (focus == m_input) {
        // Tab in the word box moves through its suggestions while they are shown.
        if (m_input->IsPopupShown()) return false;
        if (!m_display->FocusLink(step)) return false;
        m_display->SetFocus();
        return true;
    }
    if (focus != m_display) return false;
    if (!m_display->FocusLink(step)) m_input->SetFocus();
    return true;
}

bool OrvFrame::CopyKey(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (event.GetModifiers() != wxMOD_CONTROL ||
        (key != 'C' && key != WXK_INSERT && key != WXK_NUMPAD_INSERT))
        return false;
    // The display rarely has the focus (a click into the page leaves it in the word box), so
    // its selection is looked for first, wherever the key went.
    if (m_display && !m_display->SelectionToText().empty()) {
        m_display->CopySelection();
        return true;
    }
    if (m_input && m_input->CanCopy()) {
        m_input->Copy();
        return true;
    }
    return false;
}

void OrvFrame::OnAnyButtonDown() {
    // Without a window manager nothing else would give the frame the keyboard.
    if (IsShown() && !IsActive()) Raise();
}

void OrvFrame::OnAuxButton(wxMouseEvent& event) {
    if (event.GetEventType() == wxEVT_AUX1_DOWN)
        GoBack();
    else
        GoForward();
}

void OrvFrame::OnViewLeftDown(wxMouseEvent& event) {
    SetFocus();
    m_dragOffset = GetPosition() - ClientToScreen(event.GetPosition());
    event.Skip();
}

void OrvFrame::OnViewMotion(wxMouseEvent& event) {
    // The pointer's own screen position: the frame's origin lags behind a move while the
    // window manager catches up, which would make the window shake.
    if (event.LeftIsDown() && event.Dragging()) {
        Move(wxGetMousePosition() + m_dragOffset);
        MovedByUser();
    } else {
        UpdateButtonTip(event.GetPosition());
    }
    event.Skip();
}

void OrvFrame::OnViewLeftUp(wxMouseEvent& event) {
    Refresh(true);
    event.Skip();
}
