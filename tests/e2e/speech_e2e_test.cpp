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

// "[чуй избраното]" speaks what the mouse selected in the page, although the press on the link
// drops the selection; with nothing selected it is faded and a click on it says nothing.
TEST_F(SpeechSession, TheSelectionLinkSpeaksWhatTheMouseSelected) {
    const std::string wav = home + "/said.wav";
    env["ORVIK_SPEECH_WAV"] = wav;
    StartOrvik();
    ShowAndFocus("light");
    Area frame;
    ASSERT_TRUE(PollUntil([&] { return ReadFrameArea(frame); }, 5000));
    // The link beside the headword; below them the first sense, "прил. свéтъл" over "having
    // light".
    const int linkX = 220, linkY = 123, senseY = 153;
    auto moveTo = [&](int x, int y) {
        RunToEnd({"xdotool", "mousemove", std::to_string(frame.x + x), std::to_string(frame.y + y)},
                 env);
    };
    auto clickLink = [&] {
        moveTo(linkX, linkY);
        RunToEnd({"xdotool", "click", "1"}, env);
    };
    auto linkPixels = [&] {
        std::string rgb;
        RunToEnd({"import", "-window", "root", "-crop",
                  "100x12+" + std::to_string(frame.x + 170) + "+" + std::to_string(frame.y + 117),
                  "rgb:-"},
                 env, &rgb, 10000);
        return rgb;
    };
    moveTo(200, 400);
    Pause(300);
    const std::string faded = linkPixels();
    ASSERT_FALSE(faded.empty());
    clickLink();
    // What a spoken word would take, and more.
    Pause(1500);
    EXPECT_FALSE(ReadWav(wav).valid) << "something was said with nothing selected";

    moveTo(78, senseY);
    RunToEnd({"xdotool", "mousedown", "1"}, env);
    moveTo(100, senseY + 1);
    moveTo(150, senseY + 2);
    RunToEnd({"xdotool", "mouseup", "1"}, env);
    std::string primary;
    ASSERT_TRUE(PollUntil(
        [&] {
            primary.clear();
            RunToEnd({"xclip", "-o", "-selection", "primary"}, env, &primary, 3000);
            return primary.find("тъл") != std::string::npos;
        },
        5000))
        << "PRIMARY: " << primary;
    EXPECT_TRUE(PollUntil([&] { return linkPixels() != faded; }, 5000))
        << "the link stays faded over a selection";
    RunToEnd({"import", "-window", "root", home + "/selection-link.png"}, env);

    clickLink();
    ASSERT_TRUE(PollUntil([&] { return ReadWav(wav).valid; }, 10000)) << "nothing was said";
    EXPECT_GT(ReadWav(wav).Rms(), 0.03);
    // The press dropped the selection: nothing left to speak.
    EXPECT_TRUE(PollUntil([&] { return linkPixels() == faded; }, 5000))
        << "the link stays lit without a selection";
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
