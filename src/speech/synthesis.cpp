// SPDX-License-Identifier: GPL-3.0-or-later
#include <espeak-ng/espeak_ng.h>

#include <mutex>

#include "loaded_library.h"
#include "speech.h"

namespace {

// The part of espeak-ng used here, loaded at the first word spoken.
struct Espeak {
    decltype(&espeak_ng_InitializePath) InitializePath = nullptr;
    decltype(&espeak_ng_Initialize) Initialize = nullptr;
    decltype(&espeak_ng_InitializeOutput) InitializeOutput = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_ng_GetSampleRate) GetSampleRate = nullptr;
    decltype(&espeak_ng_ClearErrorContext) ClearErrorContext = nullptr;
    decltype(&espeak_ng_GetStatusCodeMessage) GetStatusCodeMessage = nullptr;
    decltype(&espeak_ng_SetVoiceByProperties) SetVoiceByProperties = nullptr;
    decltype(&espeak_Synth) Synth = nullptr;
};

// Null, with the reason in problem, when the library or a function of it is missing.
const Espeak* LoadedEspeak(std::string& problem) {
    // Loaded once per process; a failure is kept as well, and its reason is given again on each
    // call.
    static LoadedLibrary library("libespeak-ng.so.1");
    static const Espeak functions = [] {
        Espeak f;
        library.Bind(f.InitializePath, "espeak_ng_InitializePath");
        library.Bind(f.Initialize, "espeak_ng_Initialize");
        library.Bind(f.InitializeOutput, "espeak_ng_InitializeOutput");
        library.Bind(f.SetSynthCallback, "espeak_SetSynthCallback");
        library.Bind(f.GetSampleRate, "espeak_ng_GetSampleRate");
        library.Bind(f.ClearErrorContext, "espeak_ng_ClearErrorContext");
        library.Bind(f.GetStatusCodeMessage, "espeak_ng_GetStatusCodeMessage");
        library.Bind(f.SetVoiceByProperties, "espeak_ng_SetVoiceByProperties");
        library.Bind(f.Synth, "espeak_Synth");
        return f;
    }();
    if (library.IsLoaded()) return &functions;
    problem = "espeak-ng could not start: " + library.Problem();
    return nullptr;
}

// espeak-ng keeps one global state: every call into it holds this lock.
std::mutex& SynthesiserLock() {
    static std::mutex lock;
    return lock;
}

// Carries emit through espeak-ng's untyped user_data pointer. It lives on Synthesise's stack,
// which is enough because in synchronous mode the callbacks run before Synth returns.
struct SynthesisCall {
    const std::function<bool(const std::int16_t*, std::size_t)>* emit = nullptr;
};

int OnSamples(short* wav, int count, espeak_EVENT* events) {
    // espeak-ng marks the end of synthesis with a null wav; there is nothing to hand on then, and
    // 0 lets it go on.
    if (!wav || count <= 0 || !events || !events->user_data) return 0;
    const auto* call = static_cast<const SynthesisCall*>(events->user_data);
    return (*call->emit)(wav, static_cast<std::size_t>(count)) ? 0 : 1;  // 1 stops synthesis
}

std::string StatusMessage(const Espeak& espeak, espeak_ng_STATUS status) {
    char text[512] = {};
    espeak.GetStatusCodeMessage(status, text, sizeof text);
    return text;
}

// Held under SynthesiserLock: espeak-ng started once for the process, in synchronous mode,
// with short buffers so that the first samples come early.
int StartedRate(std::string& problem) {
    // These outlive the call and are guarded by SynthesiserLock. A rate of 0 marks a failed start.
    static int rate = 0;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed start is not repeated; later callers get the stored
        // reason.
        tried = true;
        if (const Espeak* espeak = LoadedEspeak(failure)) {
            // Null selects espeak-ng's default place for its voice data. This has to come before
            // Initialize, which reads that data.
            espeak->InitializePath(nullptr);
            espeak_ng_ERROR_CONTEXT context = nullptr;
            espeak_ng_STATUS status = espeak->Initialize(&context);
            // The 20 is the buffer length in milliseconds: at 22050 samples a second that is 441
            // samples a call, which is also how soon a cancelled utterance can notice it.
            if (status == ENS_OK)
                status = espeak->InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 20, nullptr);
            if (status == ENS_OK) {
                espeak->SetSynthCallback(OnSamples);
                rate = espeak->GetSampleRate();
            } else {
                failure = "espeak-ng could not start: " + StatusMessage(*espeak, status);
            }
            // Initialize may leave details of an error here, which the caller has to release.
            if (context) espeak->ClearErrorContext(&context);
        }
    }
    if (rate == 0) problem = failure;
    return rate;
}

}  // namespace

const char* SpeechVoiceName(SpeechVoice voice) {
    switch (voice) {
        case SpeechVoice::AmericanEnglish:
            return "en-us";
        case SpeechVoice::Bulgarian:
            return "bg";
        case SpeechVoice::BritishEnglish:
        // A value outside the enumeration gets the British voice rather than a null name.
        default:
            return "en-gb";
    }
}

// Compares with SpeechVoiceName's own results, so the two directions cannot disagree. The match is
// exact: "en-GB" gives none.
std::optional<SpeechVoice> SpeechVoiceFromName(const std::string& name) {
    // A voice added to the enumeration must be added to this list too, or its name is not
    // recognised.
    for (SpeechVoice v :
         {SpeechVoice::BritishEnglish, SpeechVoice::AmericanEnglish, SpeechVoice::Bulgarian}) {
        if (name == SpeechVoiceName(v)) return v;
    }
    return std::nullopt;
}

// The lock is let go on return; a Synthesise that follows takes it again.
int SynthesisSampleRate(std::string& problem) {
    std::lock_guard<std::mutex> lock(SynthesiserLock());
    return StartedRate(problem);
}

bool Synthesise(const std::string& utf8Text, SpeechVoice voice,
                const std::function<bool(const std::int16_t*, std::size_t)>& emit,
                std::string& problem) {
    // Held until the last sample is handed over. The mutex is not recursive, so emit must not call
    // Synthesise or SynthesisSampleRate.
    std::lock_guard<std::mutex> lock(SynthesiserLock());
    if (StartedRate(problem) == 0) return false;
    // Cannot be null here: the rate is other than 0 only after the same table was loaded in full.
    const Espeak& espeak = *LoadedEspeak(problem);
    // By language, not by file name: espeak-ng picks its best voice for it.
    espeak_VOICE wanted{};
    wanted.languages = SpeechVoiceName(voice);
    // Chosen anew for each text, since the voice is part of the global state and the previous call
    // may have set another.
    const espeak_ng_STATUS status = espeak.SetVoiceByProperties(&wanted);
    if (status != ENS_OK) {
        problem = std::string("espeak-ng has no voice ") + SpeechVoiceName(voice) + ": " +
                  StatusMessage(espeak, status);
        return false;
    }
    SynthesisCall call{&emit};
    // The size includes the closing zero byte: "cat" is passed as 4. The zeros for position and
    // end position mean from the start and without an end limit.
    const espeak_ERROR result = espeak.Synth(utf8Text.c_str(), utf8Text.size() + 1, 0,
                                             POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &call);
    // Covers only what espeak-ng itself reports. A caller whose emit returned false has to
    // remember that on its own, as Speaker does with its flags.
    if (result != EE_OK) {
        problem = "espeak-ng could not speak the text";
        return false;
    }
    return true;
}
