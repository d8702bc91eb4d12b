// SPDX-License-Identifier: GPL-3.0-or-later
// Speech heard through its WAV files and through the speaker's own reports: the voices, the
// length of what is said, no sound device, and a new utterance cancelling the one under way.
#include "speech/speech.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "child_process.h"
#include "scoped_env.h"
#include "temp_dir.h"
#include "wav_reader.h"

namespace {

const std::string kTool = ORVIK_LOOKUP_EXE;
// Where no sound server can be: libpulse fails at once.
const char kNoServer[] = "unix:/nonexistent/orvik-no-sound-server";

TEST(SpeechToFile, EachVoiceSaysTheWordAtItsLength) {
    struct Case {
        const char* voice;
        const char* text;
        double minSeconds, maxSeconds;
    };
    // espeak-ng speaks about 175 words a minute: a short word takes 0.3-0.6 s, a sentence of
    // nine words 2-3.5 s. A sound cut short or run on past its end falls outside.
    const std::vector<Case> cases = {
        {"en-gb", "water", 0.25, 0.8},
        {"en-us", "water", 0.25, 0.8},
        {"bg", "къ́ща", 0.25, 0.8},
        {"en-gb", "pronunciation", 0.6, 1.4},
        {"bg", "благодаря", 0.4, 1.1},
        {"en-us", "the quick brown fox jumps over the lazy dog", 2.0, 3.5},
    };
    TempDir dir;
    std::map<std::string, std::vector<std::int16_t>> samplesOfWater;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.voice) + " " + c.text);
        const std::string wav = dir.Utf8Path() + "/said.wav";
        std::string out, err;
        ASSERT_EQ(RunToEnd({kTool, "--say", "--voice", c.voice, "--wav", wav, c.text}, {}, &out,
                           20000, &err),
                  0)
            << err;
        const WavSound sound = ReadWav(wav);
        ASSERT_TRUE(sound.valid);
        EXPECT_EQ(sound.rate, 22050u);
        EXPECT_GE(sound.Seconds(), c.minSeconds);
        EXPECT_LE(sound.Seconds(), c.maxSeconds);
        EXPECT_GT(sound.Rms(), 0.03) << "silence";
        if (std::string(c.text) == "water") samplesOfWater[c.voice] = sound.samples;
    }
    // The British and the American voice are not the same sound.
    EXPECT_NE(samplesOfWater["en-gb"], samplesOfWater["en-us"]);
}

TEST(SpeechToFile, UsageErrorsAndAnUnwritableFile) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{"--say", "--voice", "fr", "eau"}, "unknown voice fr"},
        {{"--say", "--wav"}, "--wav needs the path"},
        {{"--wav", "x.wav", "water"}, "--wav and --voice go with --say"},
        {{"--say", "--wav", "/nonexistent/dir/x.wav", "water"},
         "cannot write /nonexistent/dir/x.wav"},
        {{"--say"}, "no text to say"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> command{kTool};
        command.insert(command.end(), c.args.begin(), c.args.end());
        std::string out, err;
        EXPECT_EQ(RunToEnd(command, {}, &out, 20000, &err), 2) << c.error;
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
}

// The reports of one speaker, waited for.
class Reports {
  public:
    SpeechObserver Observer() {
        return {[this](std::uint64_t u) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_started.push_back(u);
                    m_changed.notify_all();
                },
                [this](const SpeechReport& r) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_done[r.utterance] = r;
                    m_changed.notify_all();
                }};
    }
    // The report of the utterance, once it has come (a test that hangs here fails by its
    // time-out, never by a figure).
    SpeechReport WaitFor(std::uint64_t utterance) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_done.count(utterance) > 0; });
        return m_done[utterance];
    }
    void WaitStarted(std::uint64_t utterance) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] {
            for (std::uint64_t u : m_started) {
                if (u == utterance) return true;
            }
            return false;
        });
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::uint64_t> m_started;
    std::map<std::uint64_t, SpeechReport> m_done;
};

TEST(Speaker, NoSoundDeviceIsToldAndNothingElse) {
    ScopedEnv env("PULSE_SERVER", kNoServer);
    Reports reports;
    {
        Speaker speaker(MakeSoundServerSink, reports.Observer());
        const SpeechReport report =
            reports.WaitFor(speaker.Say("water", SpeechVoice::BritishEnglish));
        EXPECT_EQ(report.outcome, SpeechOutcome::NoSoundDevice);
        EXPECT_NE(report.problem.find("no sound device"), std::string::npos) << report.problem;
        // The speaker goes on taking words.
        EXPECT_EQ(reports.WaitFor(speaker.Say("house", SpeechVoice::AmericanEnglish)).outcome,
                  SpeechOutcome::NoSoundDevice);
    }
    std::string out, err;
    EXPECT_EQ(RunToEnd({kTool, "--say", "water"}, {{"PULSE_SERVER", kNoServer}}, &out, 20000, &err),
              2);
    EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
}

// A sink that holds its first write until let go, and counts what it was given.
struct HeldSink : SoundSink {
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool letGo = false;
        std::map<int, std::size_t> samples;  // by the sink's number
        std::map<int, bool> finished, dropped;
    };
    HeldSink(Shared& shared, int number) : shared(shared), number(number) {}
    bool Open(int, std::string&) override { return true; }
    bool Write(const std::int16_t*, std::size_t count) override {
        std::unique_lock<std::mutex> lock(shared.mutex);
        shared.samples[number] += count;
        shared.changed.wait(lock, [this] { return shared.letGo; });
        return true;
    }
    void Finish() override {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.finished[number] = true;
    }
    void Drop() override {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.dropped[number] = true;
    }
    Shared& shared;
    int number;
};

TEST(Speaker, ANewUtteranceCancelsTheOneUnderWay) {
    HeldSink::Shared shared;
    int made = 0;
    Reports reports;
    Speaker speaker([&] { return std::make_unique<HeldSink>(shared, ++made); }, reports.Observer());
    const std::uint64_t first =
        speaker.Say("the quick brown fox jumps over the lazy dog", SpeechVoice::AmericanEnglish);
    reports.WaitStarted(first);  // its first samples are in the (held) sink
    const std::uint64_t second = speaker.Say("water", SpeechVoice::BritishEnglish);
    const std::uint64_t third = speaker.Say("къща", SpeechVoice::Bulgarian);  // replaces second
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.letGo = true;
    }
    shared.changed.notify_all();

    EXPECT_EQ(reports.WaitFor(first).outcome, SpeechOutcome::Cancelled);
    EXPECT_EQ(reports.WaitFor(second).outcome, SpeechOutcome::Cancelled);
    EXPECT_EQ(reports.WaitFor(third).outcome, SpeechOutcome::Finished);
    std::lock_guard<std::mutex> lock(shared.mutex);
    EXPECT_EQ(made, 2) << "the replaced utterance never opened a sink";
    EXPECT_TRUE(shared.dropped[1]);
    EXPECT_FALSE(shared.finished[1]);
    EXPECT_TRUE(shared.finished[2]);
    // The sentence stopped after its first piece; the word was said whole (about 0.4 s).
    EXPECT_LT(shared.samples[1], 22050u / 2);
    EXPECT_GT(shared.samples[2], 22050u / 4);
}

TEST(Speaker, CancelStopsAndTheEndJoinsTheWorker) {
    HeldSink::Shared shared;
    Reports reports;
    std::uint64_t first = 0;
    {
        Speaker speaker([&] { return std::make_unique<HeldSink>(shared, 1); }, reports.Observer());
        first =
            speaker.Say("the quick brown fox jumps over the lazy dog", SpeechVoice::BritishEnglish);
        reports.WaitStarted(first);
        speaker.Cancel();
        {
            std::lock_guard<std::mutex> lock(shared.mutex);
            shared.letGo = true;
        }
        shared.changed.notify_all();
        EXPECT_EQ(reports.WaitFor(first).outcome, SpeechOutcome::Cancelled);
        // Ended while a long text is under way: the destructor stops it and joins.
        speaker.Say("the quick brown fox jumps over the lazy dog", SpeechVoice::BritishEnglish);
    }
    EXPECT_TRUE(shared.dropped[1]);
}

}  // namespace
