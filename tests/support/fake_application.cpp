// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_application.h"

#include "dictionary/letters.h"

namespace {

// Writes requests to the application down as UTF-8 lines in calls, with separate lists and
// counters for tests that check one kind. The two translate methods record first and decide
// afterwards, so refused requests are on record too, with the text as it was given.
std::string Utf8(const wxString& text) {
    return std::string(text.utf8_str());
}

}  // namespace

bool FakeApplication::Translate(const wxString& text) {
    calls.push_back("translate " + Utf8(text));
    translated.push_back(text);
    const wxString word = TrimToLetters(text);
    if (word.empty() || !answer) return false;
    if (show) show(word);
    return true;
}

// The text cat at x 10, y 20 is recorded as "translateAt cat 10,20".
bool FakeApplication::TranslateAt(const wxString& text, const wxPoint& point) {
    calls.push_back("translateAt " + Utf8(text) + " " + std::to_string(point.x) + "," +
                    std::to_string(point.y));
    translated.push_back(text);
    points.push_back(point);
    const wxString word = TrimToLetters(text);
    if (word.empty() || !answer) return false;
    // Only one of the two callbacks runs, and showAt goes first because it can pass the point on.
    if (showAt) {
        showAt(word, point);
    } else if (show) {
        show(word);
    }
    return true;
}

void FakeApplication::RaiseMainWindow() {
    calls.push_back("raise");
    ++raises;
}

void FakeApplication::ShowMainWindow() {
    calls.push_back("show");
    ++shows;
}

void FakeApplication::Speak(const wxString& text, SpeechLanguage language) {
    // Any language other than English is recorded as bg.
    calls.push_back((language == SpeechLanguage::English ? "say en " : "say bg ") + Utf8(text));
}

void FakeApplication::ReportMissingWord(const wxString& word) {
    calls.push_back("report " + Utf8(word));
    reported.push_back(word);
}
