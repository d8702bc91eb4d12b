// SPDX-License-Identifier: GPL-3.0-or-later
// What the rest of the program asks of the application: translations, the main window, restart
// and quitting, the settings dialog and the online reports. Declared below every user of it and
// implemented by the application object, so that code below app/ never needs the application
// itself; tests give one recording fake of it.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

// The language a text is spoken in: English (in the voice chosen in the settings) or Bulgarian.
enum class SpeechLanguage { English, Bulgarian };

class Application {
  public:
    virtual ~Application() = default;

    // Trims the text to letters; an empty result does nothing and returns false. Otherwise the
    // main window shows its translation.
    virtual bool Translate(const wxString& text) = 0;
    // As Translate, placing the main window near the point when the program is not active.
    virtual bool TranslateAt(const wxString& text, const wxPoint& point) = 0;
    // Shows the main window (creating it when there is none) and brings it to the front.
    virtual void RaiseMainWindow() = 0;
    // Shows the main window as it was left (its last page; the prompt when it is new) in front
    // of the others, leaving the keyboard with the program that has it.
    virtual void ShowMainWindow() = 0;
    // Shows the main window, leaving the keyboard where it is, with a message saying that the
    // desktop lets the program read no selection of the program the user works in, and what
    // the user can do instead.
    virtual void ShowSelectionUnreadable() = 0;
    // The main window's own commands, for other processes: nothing when there is no main window.
    virtual void MinimizeMainWindow() = 0;
    virtual void MainWindowBack() = 0;
    virtual void MainWindowForward() = 0;

    // A new copy of the program replaces this one.
    virtual void Restart() = 0;
    // Ends the main loop; the program then shuts down.
    virtual void Quit() = 0;

    // The settings dialog; a saved change restarts the program.
    virtual void ShowSettings() = 0;
    // The page of kept words (favourites and history) in the main window, created when there is
    // none.
    virtual void ShowHistoryPage() = 0;
    // Tells the online service about a word the dictionary did not find.
    virtual void ReportMissingWord(const wxString& word) = 0;
    // True once the update check has found a newer version.
    virtual bool IsUpdateAvailable() const = 0;

    // Speaks the text when speech is on, cancelling what is being spoken; never waits for the
    // synthesiser or the sound device. A failure (no sound device) shows in the status strip.
    virtual void Speak(const wxString& text, SpeechLanguage language) = 0;
    // Whether speech is switched on in the settings.
    virtual bool IsSpeechOn() const = 0;
};
