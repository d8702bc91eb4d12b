// SPDX-License-Identifier: GPL-3.0-or-later
// The application's speech: one speaker, made on the first word to speak, whose reports come
// back to the main thread as a note in the status strip.
#include <wx/log.h>

#include <cstdlib>

#include "language/translation.h"
#include "main_window.h"
#include "orv_app.h"
#include "ui/orv_frame.h"

namespace {

// A test seam: with ORVIK_SPEECH_WAV set, each utterance is written to that WAV file (replaced
// whole once it is said) instead of being played, so that the end-to-end tests hear it.
SoundSinkFactory SinksFromEnvironment() {
    const char* path = std::getenv("ORVIK_SPEECH_WAV");
    if (path && *path) {
        const std::string file = path;
        return [file] { return MakeWavFileSink(file); };
    }
    return MakeSoundServerSink;
}

}  // namespace

void OrvApp::Speak(const wxString& text, SpeechLanguage language) {
    if (!m_settings.speech || text.empty()) return;
    if (!m_speaker) {
        SpeechObserver observer;
        // On the worker thread: the note is shown by the main loop, if the window is still there.
        observer.done = [this](const SpeechReport& report) {
            if (report.outcome != SpeechOutcome::NoSoundDevice &&
                report.outcome != SpeechOutcome::Failed)
                return;
            const std::string problem = report.problem;
            const bool noDevice = report.outcome == SpeechOutcome::NoSoundDevice;
            CallAfter([this, problem, noDevice] {
                wxLogDebug("Speech: %s", wxString::FromUTF8(problem));
                if (!m_mainWindow) return;
                if (OrvFrame* frame = m_mainWindow->Find())
                    frame->ShowStatusNote(noDevice ? Tr("Няма звуково устройство")
                                                   : Tr("Думата не може да бъде произнесена"));
            });
        };
        m_speaker = std::make_unique<Speaker>(SinksFromEnvironment(), std::move(observer));
    }
    const SpeechVoice voice = language == SpeechLanguage::Bulgarian ? SpeechVoice::Bulgarian
                              : m_settings.speechVoice == Settings::kAmericanVoice
                                  ? SpeechVoice::AmericanEnglish
                                  : SpeechVoice::BritishEnglish;
    m_speaker->Say(text.utf8_string(), voice);
}
