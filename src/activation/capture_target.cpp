/*
 * Sends captured text and clipboard access to whatever replacements are installed, else to the
 * running application and the toolkit's clipboard. The choice is made on each call, so an
 * installed replacement takes effect at once.
 */
#include <wx/clipbrd.h>

#include "activation/capture_target_internal.h"
#include "orv_app.h"

namespace {

CaptureTarget g_target;
wxClipboardBase* g_clipboard = nullptr;

}  // namespace

CaptureTarget SetCaptureTarget(CaptureTarget target) {
    CaptureTarget previous = g_target;
    g_target = std::move(target);
    return previous;
}

// Null selects wxTheClipboard again. Only the pointer is kept, so the clipboard must outlive its
// use here.
wxClipboardBase* SetCaptureClipboard(wxClipboardBase* clipboard) {
    wxClipboardBase* previous = g_clipboard;
    g_clipboard = clipboard;
    return previous;
}

wxClipboardBase& CaptureClipboard() {
    return g_clipboard ? *g_clipboard : *wxTheClipboard;
}

bool CaptureTranslate(const wxString& text) {
    // Each entry falls back separately: with only translate set, CaptureTranslateAt still reaches
    // the application.
    return g_target.translate ? g_target.translate(text) : wxGetApp().Translate(text);
}

bool CaptureTranslateAt(const wxString& text, const wxPoint& point) {
    return g_target.translateAt ? g_target.translateAt(text, point)
                                : wxGetApp().TranslateAt(text, point);
}

void CaptureRaiseMainWindow() {
    if (g_target.raiseMainWindow) {
        g_target.raiseMainWindow();
    } else {
        wxGetApp().RaiseMainWindow();
    }
}
