// The entry points through which every part of the program asks for a translation or for the
// main window; they all go through the resident window.
#include "letters.h"
#include "orv_app.h"
#include "orv_resident.h"

bool OrvApp::Translate(const wxString& text) {
    const wxString word = TrimToLetters(text);
    if (word.empty()) return false;
    if (resident) resident->ShowTranslation(word);
    return true;
}

bool OrvApp::TranslateAt(const wxString& text, const wxPoint& point) {
    const wxString word = TrimToLetters(text);
    if (word.empty()) return false;
    if (resident) resident->ShowTranslationAt(word, point);
    return true;
}

void OrvApp::RaiseMainWindow() {
    if (resident) resident->Raise();
}
