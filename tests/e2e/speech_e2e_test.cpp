// SPDX-License-Identifier: GPL-3.0-or-later
// Speech in the real program under Xvfb: Ctrl+P pressed through the X server reaches the speech
// layer, heard through the test seam ORVIK_SPEECH_WAV (each utterance written to that WAV file
// instead of played); with no sound device the status strip says so (read from the page trace,
// where the strip's notes appear as "status" records) and the program goes on. The page's menu
// and the settings dialog's speech switch and voice, by clicks and keys, are heard the same way:
// what was said is compared with the word said in that voice by orvik-lookup --say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "main_window_session.h"
#include "wav_reader.h"

namespace {

class SpeechSession : public MainWindowSession {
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

    // The word said in the voice by the lookup tool, into a file of its own.
    WavSound SaidByTheLookupTool(const std::string& word, const std::string& voice) {
        const std::string file = home + "/" + voice + "-" + word + ".wav";
        EXPECT_EQ(
            RunToEnd({BuildDir() + "/orvik-lookup", "--say", "--voice", voice, "--wav", file, word},
                     env),
            0);
        return ReadWav(file);
    }
    // What the window said once asked, the file then taken away for the next time.
    WavSound Said(const std::string& wav) {
        EXPECT_TRUE(PollUntil([&] { return ReadWav(wav).valid; }, 10000)) << "nothing was said";
        const WavSound sound = ReadWav(wav);
        unlink(wav.c_str());
        return sound;
    }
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

// The page's menu speaks the shown word as Ctrl+P does: the word itself, not merely a sound.
TEST_F(SpeechSession, ThePagesMenuSpeaksTheShownWord) {
    const std::string wav = home + "/said.wav";
    env["ORVIK_SPEECH_WAV"] = wav;
    StartWithWindow({"water"});
    ASSERT_TRUE(WaitForPage("water"));
    ChooseFromPageMenu(kMenuSay);
    const WavSound said = Said(wav);
    EXPECT_GT(said.Rms(), 0.03);
    EXPECT_EQ(said.samples, SaidByTheLookupTool("water", "en-gb").samples);
    EXPECT_NE(said.samples, SaidByTheLookupTool("world", "en-gb").samples);
}

// The voice and the switch chosen in the settings dialog with the keys, then OK: kept in the
// config file and heard at once, without a restart. The keys start in the shortcut box, which
// they pass through with the shortcut kept.
TEST_F(SpeechSession, TheDialogsVoiceAndSwitchTakeEffectAtOnce) {
    const std::string wav = home + "/said.wav";
    env["ORVIK_SPEECH_WAV"] = wav;
    StartWithWindow({"water"});
    ASSERT_TRUE(WaitForPage("water"));
    const WavSound american = SaidByTheLookupTool("water", "en-us");
    ASSERT_NE(american.samples, SaidByTheLookupTool("water", "en-gb").samples);
    const std::string config = home + "/.config/orvik/orvik.conf";

    std::string dialog = OpenSettings();
    ASSERT_FALSE(dialog.empty()) << "no settings dialog";
    Tabs(kTabsToVoice);
    Keys({"Down"});
    ClickOk(dialog);
    ASSERT_TRUE(WaitUntilClosed(dialog));
    EXPECT_NE(ReadFile(config).find("SpeechVoice=en-us\n"), std::string::npos) << ReadFile(config);
    EXPECT_NE(ReadFile(config).find("ShortcutKey=Ctrl + Alt + Z\n"), std::string::npos)
        << ReadFile(config);
    ClickAt(kWordBoxX, kWordBoxY);
    Keys({"ctrl+p"});
    EXPECT_EQ(Said(wav).samples, american.samples) << "not the American voice";

    dialog = OpenSettings();
    ASSERT_FALSE(dialog.empty()) << "no settings dialog";
    Tabs(kTabsToSpeech);
    Keys({"space"});
    ClickOk(dialog);
    ASSERT_TRUE(WaitUntilClosed(dialog));
    EXPECT_NE(ReadFile(config).find("Speech=0\n"), std::string::npos) << ReadFile(config);
    ClickAt(kWordBoxX, kWordBoxY);
    Keys({"ctrl+p"});
    ChooseFromPageMenu(kMenuSay);
    // What a spoken word would take, and more.
    Pause(1500);
    EXPECT_FALSE(ReadWav(wav).valid) << "spoken with speech off";
    EXPECT_TRUE(program.Running()) << "restarted for a change that needs none";
}

}  // namespace
