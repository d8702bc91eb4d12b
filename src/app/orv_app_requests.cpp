// SPDX-License-Identifier: GPL-3.0-or-later
// What the rest of the program asks of the application: translations and the main window's
// commands go to the main window, reports to the online service.
#include "dictionary/letters.h"
#include "main_window.h"
#include "online/online.h"
#include "orv_app.h"

bool OrvApp::Translate(const wxString& text) {
    const wxString word = TrimToLetters(text);
    if (word.empty()) return false;
    if (m_mainWindow) m_mainWindow->ShowTranslation(word);
    return true;
}

bool OrvApp::TranslateAt(const wxString& text, const wxPoint& point) {
    const wxString word = TrimToLetters(text);
    if (word.empty()) return false;
    // While the user works in the window it stays where they put it. (The toolkit's own notion
    // of an active program starts out true and misses the window being closed.)
    if (m_mainWindow) {
        m_mainWindow->ShowTranslationAt(word, point, !m_mainWindow->IsWorkingAt(point));
    }
    return true;
}

void OrvApp::RaiseMainWindow() {
    if (m_mainWindow) m_mainWindow->Raise();
}

void OrvApp::ShowMainWindow() {
    if (m_mainWindow) m_mainWindow->ShowAsLeft();
}

void OrvApp::ShowSelectionUnreadable() {
    if (m_mainWindow) m_mainWindow->ShowSelectionUnreadable();
}

void OrvApp::ShowHistoryPage() {
    if (m_mainWindow) m_mainWindow->ShowHistory();
}

void OrvApp::MinimizeMainWindow() {
    if (m_mainWindow) m_mainWindow->Minimize();
}

void OrvApp::MainWindowBack() {
    if (m_mainWindow) m_mainWindow->Back();
}

void OrvApp::MainWindowForward() {
    if (m_mainWindow) m_mainWindow->Forward();
}

void OrvApp::Quit() {
    // Ends the main loop only: wxApp::Exit would end the process at once when no main loop
    // runs yet.
    ExitMainLoop();
}

void OrvApp::ReportMissingWord(const wxString& word) {
    StartMissingWordReport(word);
}
