// SPDX-License-Identifier: GPL-3.0-or-later
// How long a word waits for its first sound: from Speaker::Say (what Ctrl+P calls) to the first
// samples handed to the sound sink, for each voice; the first word of the process separately,
// since it also starts espeak-ng. Prints median, 95th percentile and worst in milliseconds.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "speech/speech.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes the samples and lets them go at once: the time measured is the synthesiser's alone.
struct NullSink : SoundSink {
    bool Open(int, std::string&) override { return true; }
    bool Write(const std::int16_t*, std::size_t) override { return true; }
    void Finish() override {}
};

// Shared between the speaker's callbacks and the waiting main thread, so every access holds the
// mutex. started and done carry utterance numbers; firstSample belongs to the utterance in
// started.
struct Timing {
    std::mutex mutex;
    std::condition_variable changed;
    Clock::time_point firstSample;
    std::uint64_t started = 0, done = 0;
};

// Picks the nearest rank without interpolating: 50 values at p 0.95 give 0.95 * 49 + 0.5 = 47.05,
// so index 47 of the sorted copy. The list must not be empty, or size() - 1 wraps round.
double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0 rounds, and each voice then prints "no sound".
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    // Recognised only as the second argument, so a round count has to come before it.
    const bool soundServer = argc > 2 && std::string(argv[2]) == "--sound-server";
    Timing timing;
    SpeechObserver observer{[&](std::uint64_t u) {
                                std::lock_guard<std::mutex> lock(timing.mutex);
                                timing.firstSample = Clock::now();
                                timing.started = u;
                                timing.changed.notify_all();
                            },
                            [&](const SpeechReport& r) {
                                std::lock_guard<std::mutex> lock(timing.mutex);
                                // Set even when no sample came, so the waiter wakes; started then
                                // still holds an earlier number.
                                timing.done = r.utterance;
                                if (r.outcome == SpeechOutcome::NoSoundDevice)
                                    std::fprintf(stderr, "%s\n", r.problem.c_str());
                                timing.changed.notify_all();
                            }};
    SoundSinkFactory sinks = [] { return std::make_unique<NullSink>(); };
    if (soundServer) sinks = MakeSoundServerSink;
    Speaker speaker(sinks, observer);

    const auto once = [&](const char* text, SpeechVoice voice) {
        // Read before Say, so the time spent inside that call counts too.
        const Clock::time_point asked = Clock::now();
        const std::uint64_t u = speaker.Say(text, voice);
        std::unique_lock<std::mutex> lock(timing.mutex);
        // The first sample also notifies, hence the test on done. A report that arrives before
        // this wait is not lost, because the condition is checked before sleeping. Waiting for the
        // end also keeps one word from overlapping the next.
        timing.changed.wait(lock, [&] { return timing.done == u; });
        // A steady clock never runs backwards, so a negative result can only mean that no sample
        // came.
        if (timing.started != u) return -1.0;
        return std::chrono::duration<double, std::milli>(timing.firstSample - asked).count();
    };

    // Has to run before the voice loop, or the start of espeak-ng would be counted in the en-gb
    // figures.
    const double first = once("water", SpeechVoice::BritishEnglish);
    if (first < 0) return 1;  // no sound device: the reason is on stderr
    std::printf("sink: %s, %d words a voice\n",
                soundServer ? "sound server" : "none (synthesis only)", rounds);
    std::printf("first word of the process (espeak-ng starting): %.1f ms\n", first);
    struct Voice {
        const char* name;
        SpeechVoice voice;
        std::vector<const char*> words;
    };
    const std::vector<Voice> voices = {
        {"en-gb", SpeechVoice::BritishEnglish, {"water", "pronunciation", "bird", "schedule"}},
        {"en-us", SpeechVoice::AmericanEnglish, {"water", "pronunciation", "bird", "schedule"}},
        {"bg", SpeechVoice::Bulgarian, {"къ́ща", "благодаря", "вода", "произношение"}},
    };
    std::printf("%-6s %10s %10s %10s   (Say -> first sample, ms)\n", "voice", "median", "p95",
                "worst");
    for (const Voice& v : voices) {
        std::vector<double> ms;
        for (int i = 0; i < rounds; ++i) {
            // The words take turns: 50 rounds over four words ask the first two 13 times and the
            // others 12.
            const double t = once(v.words[i % v.words.size()], v.voice);
            if (t >= 0) ms.push_back(t);
        }
        if (ms.empty()) {
            std::printf("%-6s no sound\n", v.name);
            continue;
        }
        std::printf("%-6s %10.2f %10.2f %10.2f\n", v.name, Percentile(ms, 0.5),
                    Percentile(ms, 0.95), *std::max_element(ms.begin(), ms.end()));
    }
    return 0;
}
