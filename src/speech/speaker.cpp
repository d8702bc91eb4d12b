// SPDX-License-Identifier: GPL-3.0-or-later
#include <utility>

#include "speech.h"

// Speaks the newest requested text on one worker thread, through a new sink for each utterance.
// Say stores a request in the single slot m_pending and wakes Run, which takes it out and passes
// it to Speak. Say, Cancel and the destructor also raise m_latest under m_mutex; the sample
// callback in Speak compares its own number with it around each write, and stops when they differ.
Speaker::Speaker(SoundSinkFactory sinks, SpeechObserver observer)
    : m_sinks(std::move(sinks)), m_observer(std::move(observer)), m_worker([this] { Run(); }) {}

Speaker::~Speaker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        ++m_latest;  // the utterance under way stops at its next chunk
        m_pending.reset();
    }
    m_wake.notify_all();
    // Waits until the worker has left Speak, so the speaker must not be destroyed from an observer
    // call on that thread: it cannot join itself.
    m_worker.join();
}

std::uint64_t Speaker::Say(const std::string& utf8Text, SpeechVoice voice) {
    std::uint64_t utterance = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        utterance = ++m_latest;
        if (m_pending) {
            // Never begun: told as cancelled, like one stopped half-way.
            const std::uint64_t dropped = m_pending->utterance;
            m_pending.reset();
            if (m_observer.done) m_observer.done({dropped, SpeechOutcome::Cancelled, {}});
        }
        m_pending = Request{utterance, utf8Text, voice};
    }
    m_wake.notify_all();
    return utterance;
}

void Speaker::Cancel() {
    std::optional<Request> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Raised even with nothing queued, to stop the one being spoken: while 5 plays, m_latest
        // becomes 6 and 5 is no longer current. The next Say then returns 7, so numbers can have
        // gaps.
        ++m_latest;
        dropped.swap(m_pending);
    }
    // Told after the lock is released, so that the observer can call the speaker again without a
    // deadlock.
    if (dropped && m_observer.done)
        m_observer.done({dropped->utterance, SpeechOutcome::Cancelled, {}});
}

bool Speaker::IsCurrent(std::uint64_t utterance) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return utterance == m_latest && !m_stopping;
}

void Speaker::Run() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is tested before sleeping too, so a request made while the worker was
            // speaking is not missed.
            m_wake.wait(lock, [this] { return m_stopping || m_pending.has_value(); });
            if (m_stopping) return;
            request = std::move(*m_pending);
            m_pending.reset();
        }
        // Runs without the lock, so Say and Cancel need not wait for the sound.
        Speak(request);
    }
}

void Speaker::Speak(const Request& request) {
    SpeechReport report{request.utterance, SpeechOutcome::Finished, {}};
    const auto tell = [this, &report] {
        if (m_observer.done) m_observer.done(report);
    };
    const int rate = SynthesisSampleRate(report.problem);
    if (rate == 0) {
        report.outcome = SpeechOutcome::Failed;
        return tell();
    }
    std::unique_ptr<SoundSink> sink = m_sinks ? m_sinks() : nullptr;
    if (!sink || !sink->Open(rate, report.problem)) {
        report.outcome = SpeechOutcome::NoSoundDevice;
        return tell();
    }
    bool first = true;
    bool cancelled = false;
    bool sinkFailed = false;
    const bool spoken = Synthesise(
        request.text, request.voice,
        [&](const std::int16_t* samples, std::size_t count) {
            if (!IsCurrent(request.utterance)) {
                cancelled = true;
                return false;
            }
            if (first && m_observer.firstSamples) m_observer.firstSamples(request.utterance);
            first = false;
            if (!sink->Write(samples, count)) {
                sinkFailed = true;
                return false;
            }
            // Checked again after a write that may have waited for the device.
            if (!IsCurrent(request.utterance)) {
                cancelled = true;
                return false;
            }
            return true;
        },
        report.problem);
    // The callback's own flags come before spoken, because Synthesise's result does not tell that
    // the callback asked for the stop.
    if (cancelled) {
        sink->Drop();
        report.outcome = SpeechOutcome::Cancelled;
    } else if (sinkFailed) {
        sink->Drop();
        report.outcome = SpeechOutcome::NoSoundDevice;
        if (report.problem.empty()) report.problem = "the sound device stopped taking sound";
    } else if (!spoken) {
        sink->Drop();
        report.outcome = SpeechOutcome::Failed;
    } else {
        // A text that yields no samples also ends here, as Finished but without a firstSamples
        // call.
        sink->Finish();
    }
    tell();
}
