// SPDX-License-Identifier: GPL-3.0-or-later
// Speech in the real program under Xvfb: Ctrl+P pressed through the X server reaches the speech
// layer, heard through the test seam ORVIK_SPEECH_WAV (each utterance written to that WAV file
// instead of played); with no sound device the status strip says so (read from the page trace,
// where the strip's notes appear as "status" records) and the program goes on.
#include <gtest/gtest.h>

#include <string>

#include "orvik_session.h"
#include "wav_reader.h"

namespace {

class SpeechSession : public OrvikSession {
  protected:
    // Shows the word in the main window and gives the window the keyboard, as a click would.
    void ShowAndFocus(const std::string& word) {
        ASSERT_EQ(RunToEnd({orvik, word}, env), 0);
        ASSERT_TRUE(WaitForPage(word));
        std::string id;
        ASSERT_TRUE(PollUntil(
            [&] {
                id.clear();
                return RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "^orvik$"}, env,
                                &id, 3000) == 0 &&
                       !id.empty();
            },
            10000));
        id = id.substr(0, id.find('\n'));
        RunToEnd({"xdotool", "windowfocus", "--sync", id}, env);
    }
    std::string Trace() const { return ReadFile(home + "/trace.txt"); }
};

TEST_F(SpeechSession, CtrlPSpeaksTheShownHeadword) {
    const std::string wav = home + "/said.wav";
    env["ORVIK_SPEECH_WAV"] = wav;
    StartOrvik();
    ShowAndFocus("water");
    // The entry page shows the pronunciation line and the link that speaks the headword.
    EXPECT_NE(Trace().find("command:say"), std::string::npos);
    RunToEnd({"xdotool", "key", "ctrl+p"}, env);
    ASSERT_TRUE(PollUntil([&] { return ReadWav(wav).valid; }, 10000)) << "nothing was said";
    const WavSound sound = ReadWav(wav);
    EXPECT_GE(sound.Seconds(), 0.25);
    EXPECT_LE(sound.Seconds(), 0.8);
    EXPECT_GT(sound.Rms(), 0.03);
}

TEST_F(SpeechSession, SpeechSwitchedOffSaysNothing) {
    const std::string wav = home + "/said.wav";
    env["ORVIK_SPEECH_WAV"] = wav;
    WriteConfig("Speech=0\n");
    StartOrvik();
    ShowAndFocus("water");
    EXPECT_EQ(Trace().find("command:say"), std::string::npos);
    RunToEnd({"xdotool", "key", "ctrl+p"}, env);
    // What a spoken word would take, and more.
    Pause(1500);
    EXPECT_FALSE(ReadWav(wav).valid);
}

TEST_F(SpeechSession, NoSoundDeviceIsALineInTheStatusStrip) {
    env["PULSE_SERVER"] = "unix:/nonexistent/orvik-no-sound-server";
    StartOrvik();
    ShowAndFocus("house");
    RunToEnd({"xdotool", "key", "ctrl+p"}, env);
    EXPECT_TRUE(PollUntil([&] { return Trace().find("=== status") != std::string::npos; }, 10000));
    EXPECT_NE(Trace().find("Няма звуково устройство"), std::string::npos);
    // Still there, and still translating.
    ASSERT_EQ(RunToEnd({orvik, "water"}, env), 0);
    EXPECT_TRUE(WaitForPage("water"));
}

}  // namespace
