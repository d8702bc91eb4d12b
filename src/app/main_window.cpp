#include "main_window.h"

#include <wx/app.h>

#include "ui/frame_placement.h"
#include "ui/orv_frame.h"

MainWindow::MainWindow(wxWindow* parent, const FrameContext& context)
    : m_parent(parent), m_context(context) {}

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

OrvFrame* MainWindow::Get() {
    OrvFrame* frame = Find();
    if (!frame) frame = new OrvLeftFrame(m_parent, kMainFrameId, wxTheApp->GetAppName(), m_context);
    frame->Show(true);
    return frame;
}

void MainWindow::ShowPrompt() {
    Get()->ShowPrompt();
}

void MainWindow::Raise() {
    if (OrvFrame* frame = Find()) {
        frame->Raise();
    } else {
        ShowPrompt();
    }
}

void MainWindow::ShowTranslation(const wxString& text) {
    Get()->ShowWord(text);
}

void MainWindow::ShowTranslationAt(const wxString& text, const wxPoint& point,
                                   bool placeNearPoint) {
    OrvFrame* frame = Get();
    if (placeNearPoint) PlaceNearPoint(frame, point);
    frame->ShowWord(text);
}

void MainWindow::Minimize() {
    if (OrvFrame* frame = Find()) frame->Iconize(true);
}

void MainWindow::Back() {
    if (OrvFrame* frame = Find()) frame->GoBack();
}

void MainWindow::Forward() {
    if (OrvFrame* frame = Find()) frame->GoForward();
}

void MainWindow::PlaceNearPoint(OrvFrame* frame, const wxPoint& point) {
    const FramePlacement place = PlaceFrameNearPoint(DisplayAreaAt(point), frame->GetSize(), point);
    frame->Move(place.x, place.y ? *place.y : frame->GetPosition().y);
}
