// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <wx/app.h>

#include <algorithm>

#include "platform/platform.h"
#include "ui/frame_placement.h"
#include "ui/orv_frame.h"

MainWindow::MainWindow(wxWindow* parent, const FrameContext& context, Platform& platform)
    : m_parent(parent), m_context(context), m_platform(platform) {}

OrvFrame* MainWindow::Find() const {
    if (!m_parent) return nullptr;
    for (wxWindow* child : m_parent->GetChildren()) {
        // A closed frame lingers until the next idle time; it must not be shown again.
        if (child->GetId() != kMainFrameId || child->IsBeingDeleted() ||
            wxTheApp->IsScheduledForDestruction(child))
            continue;
        if (auto* frame = dynamic_cast<OrvFrame*>(child)) return frame;
    }
    return nullptr;
}

OrvFrame* MainWindow::FindOrCreate() {
    OrvFrame* frame = Find();
    if (!frame) {
        frame = new OrvLeftFrame(m_parent, kMainFrameId, wxTheApp->GetAppName(), m_context);
        frame->KeepWhenClosed(true);
        // Most often shown from a capture, while the user works in another program.
        m_platform.KeepFromFocus(frame->GetHandle());
        // A button pressed anywhere in it lets it take the keyboard: the user has come to work
        // in it. Not from inside the press: the window leaves the screen and comes back on the
        // way. A frame destroyed meanwhile drops the call with its pending events.
        Platform& platform = m_platform;
        frame->SetButtonPressHandler([frame, &platform] {
            frame->CallAfter([frame, &platform] { platform.LetTakeFocus(frame->GetHandle()); });
        });
    }
    return frame;
}

OrvFrame* MainWindow::Get() {
    OrvFrame* frame = FindOrCreate();
    frame->Show(true);
    return frame;
}

OrvFrame* MainWindow::FindShown() const {
    OrvFrame* frame = Find();
    return frame && frame->IsShown() ? frame : nullptr;
}

bool MainWindow::IsActive() const {
    OrvFrame* frame = FindShown();
    return frame && frame->IsActive();
}

bool MainWindow::IsWorkingAt(const wxPoint& point) const {
    OrvFrame* frame = FindShown();
    return frame && frame->IsActive() && frame->GetScreenRect().Contains(point);
}

void MainWindow::ShowPrompt() {
    Get()->ShowPrompt();
}

void MainWindow::Raise() {
    if (OrvFrame* frame = FindShown()) {
        frame->Raise();
    } else {
        ShowPrompt();
    }
}

// A hidden frame gets its page and its place before it is shown: its first picture on the
// screen is the translation, not the page it was closed on.
void MainWindow::ShowTranslation(const wxString& text) {
    ShowFilled(FindOrCreate(), text);
}

void MainWindow::ShowTranslationAt(const wxString& text, const wxPoint& point,
                                   bool placeNearPoint) {
    OrvFrame* frame = FindOrCreate();
    // Once the user has put the window somewhere, it stays there until they put it away.
    if (placeNearPoint && !frame->IsPlacedByUser()) PlaceNearPoint(frame, point);
    ShowFilled(frame, text);
}

void MainWindow::ShowAsLeft() {
    OrvFrame* frame = Find();
    if (!frame) {
        frame = FindOrCreate();
        frame->ShowHome();
    }
    ShowWithoutFocus(frame);
}

void MainWindow::ShowSelectionUnreadable() {
    OrvFrame* frame = FindOrCreate();
    frame->ShowSelectionUnreadable();
    ShowWithoutFocus(frame);
}

void MainWindow::ShowFilled(OrvFrame* frame, const wxString& text) {
    frame->ShowWord(text);
    ShowWithoutFocus(frame);
}

void MainWindow::ShowWithoutFocus(OrvFrame* frame) {
    if (frame->IsIconized()) frame->Iconize(false);
    if (!frame->IsShown()) {
        // A click may have let it take the focus while it was on the screen last time.
        m_platform.KeepFromFocus(frame->GetHandle());
        frame->ShowWithoutActivating();
    } else {
        m_platform.RaiseWithoutFocus(frame->GetHandle());
    }
}

void MainWindow::Minimize() {
    if (OrvFrame* frame = FindShown()) frame->Iconize(true);
}

void MainWindow::Back() {
    if (OrvFrame* frame = FindShown()) frame->GoBack();
}

void MainWindow::Forward() {
    if (OrvFrame* frame = FindShown()) frame->GoForward();
}

void MainWindow::ShowHistory() {
    OrvFrame* frame = FindOrCreate();
    frame->ShowHistoryPage();
    ShowWithoutFocus(frame);
}

void MainWindow::PlaceNearPoint(OrvFrame* frame, const wxPoint& point) {
    const wxRect area = DisplayAreaAt(point);
    const wxSize size = frame->GetSize();
    const FramePlacement place = PlaceFrameNearPoint(area, size, point);
    wxPoint at(place.x, place.y ? *place.y : frame->GetPosition().y);
    // Wholly on the point's monitor, whatever the arithmetic above or a stale position gave.
    at.x = std::max(area.x, std::min(at.x, area.GetRight() + 1 - size.x));
    at.y = std::max(area.y, std::min(at.y, area.GetBottom() + 1 - size.y));
    frame->PlaceAt(at);
}
