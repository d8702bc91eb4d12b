// SPDX-License-Identifier: GPL-3.0-or-later
// The one stand-in for the application in tests: records every request, in order, and answers
// as the test says. A test that wants translations to reach a window sets `show`.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

#include "application/application.h"

class FakeApplication : public Application {
  public:
    // Like the real one: false (and nothing shown) for a text without letters, else `answer`.
    bool Translate(const wxString& text) override;
    bool TranslateAt(const wxString& text, const wxPoint& point) override;
    void RaiseMainWindow() override;
    void ShowMainWindow() override;
    void ShowSelectionUnreadable() override { calls.push_back("unreadable"); }
    void MinimizeMainWindow() override { calls.push_back("minimize"); }
    void MainWindowBack() override { calls.push_back("back"); }
    void MainWindowForward() override { calls.push_back("forward"); }
    void Restart() override { calls.push_back("restart"); }
    void Quit() override { calls.push_back("quit"); }
    void ShowSettings() override { calls.push_back("settings"); }
    void ShowHistoryPage() override { calls.push_back("history"); }
    void ReportMissingWord(const wxString& word) override;
    bool IsUpdateAvailable() const override { return updateAvailable; }
    void Speak(const wxString& text, SpeechLanguage language) override;
    bool IsSpeechOn() const override { return speechOn; }

    // Every request, in order: "translate T", "translateAt T X,Y", "raise", "show", "unreadable",
    // "minimize", "back", "forward", "restart", "quit", "settings", "history", "report W", "say en
    // T", "say bg T" (texts in UTF-8, as given).
    std::vector<std::string> calls;
    // The texts of Translate and TranslateAt, in order, and the points of TranslateAt.
    std::vector<wxString> translated;
    std::vector<wxPoint> points;
    int raises = 0;
    int shows = 0;
    std::vector<wxString> reported;

    // What Translate and TranslateAt answer for a text with letters.
    bool answer = true;
    bool updateAvailable = false;
    bool speechOn = false;
    // Given the text trimmed to letters, for a translation that was not refused.
    std::function<void(const wxString& word)> show;
    // Given the point as well, for TranslateAt; when empty, `show` serves it too.
    std::function<void(const wxString& word, const wxPoint& point)> showAt;
};
