// SPDX-License-Identifier: GPL-3.0-or-later
// Speech: words spoken by espeak-ng on a worker thread of their own, one utterance at a time, a
// new one cancelling the one under way, so that asking never waits for the synthesiser or the
// sound device. No toolkit: the caller hears back through SpeechObserver on the worker thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

enum class SpeechVoice { BritishEnglish, AmericanEnglish, Bulgarian };

// espeak-ng's name of the voice: "en-gb", "en-us", "bg".
const char* SpeechVoiceName(SpeechVoice voice);
// The voice of such a name ("en-gb", "en-us", "bg"), or none.
std::optional<SpeechVoice> SpeechVoiceFromName(const std::string& name);

// Where the samples of one utterance go: 16-bit signed mono at the given rate.
class SoundSink {
  public:
    virtual ~SoundSink() = default;
    // False with the reason when the sink cannot take sound (no sound device, unwritable file).
    virtual bool Open(int sampleRate, std::string& problem) = 0;
    // Blocks while the device plays; false when the sound cannot go on.
    virtual bool Write(const std::int16_t* samples, std::size_t count) = 0;
    // After the last samples: waits until they are heard, or writes the file's end.
    virtual void Finish() = 0;
    // The utterance was cancelled: what is still queued is dropped.
    virtual void Drop() {}
};

// The desktop's sound server (PulseAudio or PipeWire) through libpulse-simple.
std::unique_ptr<SoundSink> MakeSoundServerSink();
// A WAV file at path, replaced as a whole.
std::unique_ptr<SoundSink> MakeWavFileSink(const std::string& path);

using SoundSinkFactory = std::function<std::unique_ptr<SoundSink>()>;

// Synthesises text in the voice, handing the samples to emit as they come; emit returns false to
// stop. Not thread-safe (espeak-ng keeps one global state): call it from one thread at a time,
// as Speaker's worker does. False with the reason when espeak-ng or its voice cannot be used.
bool Synthesise(const std::string& utf8Text, SpeechVoice voice,
                const std::function<bool(const std::int16_t*, std::size_t)>& emit,
                std::string& problem);
// espeak-ng's sample rate (22050), initialising it on first use; 0 when it cannot start.
int SynthesisSampleRate(std::string& problem);

// Synthesises text into a WAV file; false with the reason.
bool SayToWavFile(const std::string& utf8Text, SpeechVoice voice, const std::string& path,
                  std::string& problem);

enum class SpeechOutcome {
    Finished,       // spoken to its end
    Cancelled,      // a newer utterance (or the speaker's end) stopped it
    NoSoundDevice,  // the sink could not be opened: nothing was spoken
    Failed,         // the synthesiser could not speak it
};

struct SpeechReport {
    std::uint64_t utterance = 0;  // as Say returned it
    SpeechOutcome outcome = SpeechOutcome::Finished;
    std::string problem;  // for NoSoundDevice and Failed
};

// Told on the worker thread: when an utterance's first samples are handed to the sink (before
// the sink may wait for the device), and its end.
struct SpeechObserver {
    std::function<void(std::uint64_t utterance)> firstSamples;
    std::function<void(const SpeechReport&)> done;
};

class Speaker {
  public:
    Speaker(SoundSinkFactory sinks, SpeechObserver observer);
    ~Speaker();  // cancels what is under way and joins the worker
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Queues the text in place of anything not yet begun and cancels the utterance under way;
    // returns the new utterance's number (from 1).
    std::uint64_t Say(const std::string& utf8Text, SpeechVoice voice);
    // Cancels the utterance under way and any queued one.
    void Cancel();

  private:
    struct Request {
        std::uint64_t utterance = 0;
        std::string text;
        SpeechVoice voice = SpeechVoice::BritishEnglish;
    };

    void Run();
    void Speak(const Request& request);
    bool IsCurrent(std::uint64_t utterance);

    SoundSinkFactory m_sinks;
    SpeechObserver m_observer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Request> m_pending;
    std::uint64_t m_latest = 0;  // the newest utterance asked for; older ones stop
    bool m_stopping = false;
    std::thread m_worker;  // last: started once the rest is in place
};
