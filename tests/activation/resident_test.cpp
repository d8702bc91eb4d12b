// SPDX-License-Identifier: GPL-3.0-or-later
// The resident window against the fake platform and a fake clipboard: the course of a capture,
// the quiet periods, clipboard monitoring, and the messages other processes post to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "activation/orv_resident.h"
#include "activation/text_capture.h"
#include "fake_application.h"
#include "fake_clipboard.h"
#include "fake_platform.h"
#include "gui_test.h"
#include "ipc/resident_messages.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace {

class ResidentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings.hotkey = Hotkey();
        settings.hotkey.ctrl = true;
        settings.hotkey.alt = true;
        settings.hotkey.keyCode = 'Z';
        settings.monitorClipboard = false;
        // Where the pointer is when the shortcut goes down: its translation is shown there.
        fake.cursor = ScreenPoint{70, 80};

        clipboard = std::make_unique<FakeClipboard>(fake);
    }

    void TearDown() override {
        PumpEventsFor(10);
        delete resident;
        PumpEventsFor(10);
    }

    // Creates the window; its start-up quiet period runs from the fake clock's present time.
    void MakeResident() {
        resident = new OrvResident(CaptureContext{fake, *clipboard, settings, app});
    }

    // Lets the start-up quiet period pass.
    void PastQuietPeriod() { fake.tickCount += 1500; }

    void PressShortcut() { ASSERT_TRUE(fake.PressShortcut(kShortcutId)); }

    FakePlatform fake;
    std::unique_ptr<FakeClipboard> clipboard;
    FakeApplication app;
    // A store of no file: the defaults, and nothing is written.
    ConfigFile store{wxString()};
    Settings settings = LoadSettings(store);
    // What the window asked of the application, in order.
    std::vector<std::string>& log = app.calls;
    OrvResident* resident = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(ResidentTest, JoinsTheWatchAndOwnsShortcutAndMessageWindow) {
    MakeResident();
    EXPECT_EQ(fake.watchCount, 1);
    EXPECT_EQ(fake.messageWindowTitle, "orvik_rsdwin");
    ASSERT_EQ(fake.shortcuts.count(kShortcutId), 1u);
    EXPECT_EQ(fake.shortcuts[kShortcutId].letter, 'Z');
    EXPECT_EQ(fake.shortcuts[kShortcutId].modifiers, unsigned(ShortcutControl | ShortcutAlt));
    EXPECT_EQ(resident->GetId(), kResidentWindowId);
    EXPECT_FALSE(resident->IsShown());

    delete resident;
    resident = nullptr;
    EXPECT_FALSE(fake.watchingClipboard);
    EXPECT_TRUE(fake.messageWindowTitle.empty());
    EXPECT_EQ(fake.shortcuts.count(kShortcutId), 0u);
}

TEST_F(ResidentTest, InvalidOrTakenShortcutIsSimplyNotAvailable) {
    settings.hotkey.alt = false;  // one modifier only: not valid
    MakeResident();
    EXPECT_TRUE(fake.shortcuts.empty());
    delete resident;

    settings.hotkey.alt = true;
    fake.takenShortcuts.push_back({ShortcutControl | ShortcutAlt, 'Z'});
    MakeResident();
    EXPECT_TRUE(fake.shortcuts.empty());
    EXPECT_FALSE(fake.PressShortcut(kShortcutId));
    EXPECT_EQ(resident->GetListener(), nullptr);
}

TEST_F(ResidentTest, IgnoresTheClipboardDuringTheStartUpQuietPeriod) {
    settings.monitorClipboard = true;
    MakeResident();
    clipboard->CopyByOtherApplication("hello");
    fake.tickCount += 999;
    clipboard->CopyByOtherApplication("world");
    EXPECT_EQ(log, Log{});

    fake.tickCount += 501;  // 1.5 s after start-up
    clipboard->CopyByOtherApplication("later");
    EXPECT_EQ(log, Log{"translate later"});
}

TEST_F(ResidentTest, MonitoringTranslatesCopiedTextThatLooksLikeAWord) {
    struct Case {
        const char* name;
        wxString text;
        bool secret;
        bool monitoring;
        Log expected;
    };
    const Case cases[] = {
        {"one word", "hello", false, true, {"translate hello"}},
        {"trimmed to letters", "  (hello!) ", false, true, {"translate hello"}},
        {"two words", "good morning", false, true, {"translate good morning"}},
        {"Cyrillic", L"котка", false, true, {"translate котка"}},
        {"three words", "x y z", false, true, {}},
        {"no letters", "...", false, true, {}},
        {"mostly not letters", "a-1-2-3-b", false, true, {}},
        {"marked secret by a password manager", "hunter", true, true, {}},
        {"monitoring off", "hello", false, false, {}},
        {"one word at the length limit",
         wxString('a', 4096),
         false,
         true,
         {"translate " + std::string(4096, 'a')}},
        {"over the length limit", wxString('a', 4097), false, true, {}},
        {"over the limit in UTF-8 bytes", wxString(L'к', 2049), false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.monitorClipboard = c.monitoring;
        MakeResident();
        PastQuietPeriod();
        log.clear();
        fake.clipboardSecret = c.secret;
        clipboard->CopyByOtherApplication(c.text);
        EXPECT_EQ(log, c.expected);
        delete resident;
        resident = nullptr;
    }
}

TEST_F(ResidentTest, MonitoringTakesTheOwnersAnswerWhenItGivesOne) {
    settings.monitorClipboard = true;
    MakeResident();
    PastQuietPeriod();
    // The owner says its text is too long: the toolkit is not asked and nothing is shown.
    fake.clipboardTextAnswer = Platform::ClipboardText::TooLong;
    clipboard->CopyByOtherApplication("hello");
    EXPECT_EQ(log, Log{});
    // The owner's own answer wins over what the toolkit would read.
    fake.clipboardTextAnswer = Platform::ClipboardText::Read;
    fake.clipboardText = "\xD0\xBA\xD0\xBE\xD1\x82\xD0\xBA\xD0\xB0";  // котка
    clipboard->CopyByOtherApplication("hello");
    EXPECT_EQ(log, Log{"translate котка"});
}

TEST_F(ResidentTest, MonitoringTakesSeveralNotificationsOfOneCopyOnce) {
    settings.monitorClipboard = true;
    MakeResident();
    PastQuietPeriod();
    clipboard->CopyByOtherApplication("hello");
    fake.tickCount += 100;
    fake.ChangeClipboard();  // the old owner goes away: same text
    EXPECT_EQ(log, Log{"translate hello"});
    clipboard->CopyByOtherApplication("world");
    EXPECT_EQ(log, (Log{"translate hello", "translate world"}));
    // Copied again later, the same word is shown again.
    fake.tickCount += 1500;
    clipboard->CopyByOtherApplication("world");
    EXPECT_EQ(log, (Log{"translate hello", "translate world", "translate world"}));
}

TEST_F(ResidentTest, ChangesDuringAReadAreTakenUpAfterIt) {
    settings.monitorClipboard = true;
    MakeResident();
    PastQuietPeriod();
    // While the first text is being read, two more copies come in: the last one counts.
    clipboard->duringRead = [this] {
        clipboard->CopyByOtherApplication("...");
        clipboard->CopyByOtherApplication("world");
    };
    clipboard->CopyByOtherApplication("x y z");
    EXPECT_EQ(log, Log{"translate world"});
    EXPECT_EQ(clipboard->nestedOpens, 0);
}

TEST_F(ResidentTest, CaptureEndAndMessagesDuringAReadWaitForIt) {
    MakeResident();
    PastQuietPeriod();
    clipboard->hasText = true;
    clipboard->text = "abc";
    PressShortcut();
    clipboard->duringRead = [this] {
        // The capture timer and a request to translate the clipboard, both inside the read.
        resident->OnCaptureTimer();
        fake.PostToWindow("orvik_rsdwin", MSG_TRANSLATE_CLIPBOARD, kNoPoint, kNoPoint);
        EXPECT_NE(resident->GetListener(), nullptr) << "the capture ended inside the read";
    };
    clipboard->CopyByOtherApplication("hello");
    EXPECT_EQ(log, Log{"translateAt hello 70,80"});
    EXPECT_TRUE(PumpEventsUntil([this] { return resident->GetListener() == nullptr; }));
    PumpEventsFor(20);
    EXPECT_EQ(clipboard->nestedOpens, 0);
    // The message, handled right after the read, translates what the clipboard then held: its
    // owner's text, put back as soon as the copy had been read.
    EXPECT_EQ(log, (Log{"translateAt hello 70,80", "translate abc"}));
    EXPECT_EQ(clipboard->text, "abc");
}

TEST_F(ResidentTest, ShortcutCaptureTranslatesOnceAndPutsTheClipboardBack) {
    settings.monitorClipboard = true;  // must not translate a second time
    MakeResident();
    PastQuietPeriod();
    clipboard->hasText = true;
    clipboard->text = "abc";

    PressShortcut();
    ASSERT_NE(resident->GetListener(), nullptr);
    // Modifiers and letter released, Ctrl+Insert, one more Ctrl release.
    EXPECT_EQ(fake.sentBatches.size(), 3u);

    clipboard->CopyByOtherApplication("hello");
    EXPECT_EQ(log, Log{"translateAt hello 70,80"});
    // The copy has been read: the capture is over and the clipboard back, without waiting for
    // the capture's timer.
    EXPECT_EQ(resident->GetListener(), nullptr);
    EXPECT_TRUE(clipboard->hasText);
    EXPECT_EQ(clipboard->text, "abc");

    // A second press right after starts a new capture, whose copy is not mistaken for the
    // putting back of the first one's clipboard, which is delivered only now.
    PressShortcut();
    ASSERT_NE(resident->GetListener(), nullptr);
    EXPECT_EQ(fake.sentBatches.size(), 6u);
    PumpEventsFor(20);
    EXPECT_EQ(log, Log{"translateAt hello 70,80"});
    ASSERT_NE(resident->GetListener(), nullptr);

    clipboard->CopyByOtherApplication("world");
    EXPECT_EQ(log, (Log{"translateAt hello 70,80", "translateAt world 70,80"}));
    EXPECT_EQ(resident->GetListener(), nullptr);
    EXPECT_EQ(clipboard->text, "abc");
    // The second restore's notification falls into the quiet period: monitoring stays silent.
    PumpEventsFor(20);
    EXPECT_EQ(log, (Log{"translateAt hello 70,80", "translateAt world 70,80"}));
}

// Contents that are still on their way when the copy has been read hold the clipboard: a press
// meanwhile is dropped rather than saving the copied word, and taken again once they are back.
TEST_F(ResidentTest, PressWhileTheKeptContentsArriveIsDropped) {
    MakeResident();
    PastQuietPeriod();
    clipboard->hasPicture = true;
    fake.answerFor = nullptr;  // the owner is slow to send its picture

    PressShortcut();
    ASSERT_EQ(fake.saveRequests, std::vector<std::string>{"image/png"});
    clipboard->CopyByOtherApplication("hello");
    EXPECT_EQ(log, Log{"translateAt hello 70,80"});
    EXPECT_EQ(resident->GetListener(), nullptr);

    PressShortcut();
    EXPECT_EQ(resident->GetListener(), nullptr) << "a capture began before the clipboard was back";
    EXPECT_EQ(fake.sentBatches.size(), 3u);

    ASSERT_TRUE(fake.FinishSave(true, FakeClipboard::kPictureBytes));
    EXPECT_TRUE(clipboard->hasPicture);
    EXPECT_FALSE(clipboard->hasText);
    PressShortcut();
    EXPECT_NE(resident->GetListener(), nullptr);
}

// Showing the translation takes a while; a word the user copies meanwhile is newer than the
// capture's copy and stays when the kept contents arrive.
TEST_F(ResidentTest, CopyMadeWhileTheTranslationShowsIsNotReplaced) {
    MakeResident();
    PastQuietPeriod();
    clipboard->hasText = true;
    clipboard->text = "abc";
    fake.answerFor = nullptr;  // the owner is slow to send its text
    app.show = [&](const wxString&) { clipboard->CopyByOtherApplication("newer", false); };

    PressShortcut();
    clipboard->CopyByOtherApplication("hello");
    EXPECT_EQ(log, Log{"translateAt hello 70,80"});
    ASSERT_TRUE(fake.FinishSave(true, "abc"));
    EXPECT_EQ(clipboard->text, "newer");
    EXPECT_EQ(fake.refusedPutBacks, 1);
}

TEST_F(ResidentTest, SelectionOfTheFocusedProgramIsTakenWithoutACopy) {
    struct Case {
        const char* name;
        bool atPoint;
        std::string selection;
        Log expected;
    };
    const Case cases[] = {
        {"shortcut", false, " (hello) ", {"translateAt hello 70,80"}},
        {"shortcut, Cyrillic", false, "котка", {"translateAt котка 70,80"}},
        // Nothing usable selected: the main window is shown, as after an empty copy.
        {"shortcut, no letters", false, "123 !", {"show"}},
        {"capture at a point", true, "hello", {"translateAt hello 40,50"}},
        {"capture at a point, no letters", true, "...", {}},
    };
    MakeResident();
    PastQuietPeriod();
    clipboard->hasText = true;
    clipboard->text = "abc";
    const std::uint32_t sequence = fake.clipboardSequence;
    fake.hasFocusedSelection = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        fake.focusedSelection = c.selection;
        if (c.atPoint) {
            ASSERT_TRUE(fake.PostToWindow("orvik_rsdwin", MSG_CAPTURE_AT, 40, 50));
        } else {
            PressShortcut();
        }
        EXPECT_EQ(log, c.expected);
        // Over at once: no key went out and the clipboard was neither read nor written.
        EXPECT_EQ(resident->GetListener(), nullptr);
        EXPECT_TRUE(fake.sentBatches.empty());
        EXPECT_EQ(clipboard->writes, 0);
        EXPECT_EQ(fake.clipboardSequence, sequence);
        EXPECT_EQ(clipboard->text, "abc");
    }

    // A selection that is not the focused program's leaves the copy to do the work.
    fake.hasFocusedSelection = false;
    PressShortcut();
    EXPECT_NE(resident->GetListener(), nullptr);
    EXPECT_EQ(fake.sentBatches.size(), 3u);
}

// A copy key reaches a terminal as text on its command line, and this program's own selection
// is nothing new to copy: neither gets a key, whichever way the capture starts.
TEST_F(ResidentTest, NoCopyKeyIntoATerminalOrOverThisProgramsOwnSelection) {
    struct Case {
        const char* name;
        bool terminal;
        bool ownSelection;
        bool atPoint;
        Log expected;
    };
    const Case cases[] = {
        {"shortcut in a terminal", true, false, false, {"show"}},
        {"shortcut over the program's own selection", false, true, false, {"show"}},
        {"gesture in a terminal", true, false, true, {}},
        {"gesture over the program's own selection", false, true, true, {}},
    };
    MakeResident();
    PastQuietPeriod();
    clipboard->hasText = true;
    clipboard->text = "abc";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        fake.focusInTerminal = c.terminal;
        fake.selectionOwnedHere = c.ownSelection;
        if (c.atPoint) {
            ASSERT_TRUE(fake.PostToWindow("orvik_rsdwin", MSG_CAPTURE_AT, 40, 50));
        } else {
            PressShortcut();
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(resident->GetListener(), nullptr);
        EXPECT_TRUE(fake.sentBatches.empty());
        EXPECT_EQ(clipboard->writes, 0);
        EXPECT_EQ(clipboard->text, "abc");
    }
    // A terminal's own selection is still read.
    fake.focusInTerminal = true;
    fake.selectionOwnedHere = false;
    fake.hasFocusedSelection = true;
    fake.focusedSelection = "hello";
    log.clear();
    PressShortcut();
    EXPECT_EQ(log, Log{"translateAt hello 70,80"});
    EXPECT_TRUE(fake.sentBatches.empty());
}

// A Wayland program's window gets no key from this program (none could reach it): its
// selection is read without one and shown where the window was left (Xwayland does not know the
// pointer over that window), and where the desktop lets nothing be read the window says so. An
// X11 window on the same desktop still gets the copy key, from the desktop key's message too,
// and the translation by its pointer.
TEST_F(ResidentTest, NoCopyKeyIntoAWaylandWindowAndARefusedReadIsSaid) {
    struct Case {
        const char* name;
        std::uint32_t message;  // 0: the shortcut
        bool keysReachFocus;
        bool hasSelection;
        bool refused;
        Log expected;
        size_t keyBatches;
    };
    const Case cases[] = {
        {"shortcut, selection read", 0, false, true, false, {"translate hello"}, 0},
        {"shortcut, nothing selected", 0, false, false, false, {"show"}, 0},
        {"shortcut, reading refused", 0, false, false, true, {"unreadable"}, 0},
        {"desktop key, selection read",
         MSG_TRANSLATE_SELECTION,
         false,
         true,
         false,
         {"translate hello"},
         0},
        {"desktop key, reading refused",
         MSG_TRANSLATE_SELECTION,
         false,
         false,
         true,
         {"unreadable"},
         0},
        {"gesture, reading refused", MSG_CAPTURE_AT, false, false, true, {"unreadable"}, 0},
        {"desktop key, X11 window with a selection",
         MSG_TRANSLATE_SELECTION,
         true,
         true,
         false,
         {"translateAt hello 70,80"},
         0},
        // Without the shortcut to let go of first.
        {"desktop key, X11 window, nothing selected",
         MSG_TRANSLATE_SELECTION,
         true,
         false,
         false,
         {},
         2},
    };
    MakeResident();
    PastQuietPeriod();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        fake.sentBatches.clear();
        fake.keysReachFocus = c.keysReachFocus;
        fake.hasFocusedSelection = c.hasSelection;
        fake.focusedSelection = "hello";
        fake.selectionRefused = c.refused;
        if (c.message) {
            ASSERT_TRUE(fake.PostToWindow("orvik_rsdwin", c.message, 40, 50));
        } else {
            PressShortcut();
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(fake.sentBatches.size(), c.keyBatches);
        EXPECT_EQ(resident->GetListener() != nullptr, c.keyBatches != 0);
        resident->OnCaptureTimer();
    }
}

TEST_F(ResidentTest, FocusGoesBackToTheProgramAfterATranslationIsShown) {
    struct Case {
        const char* name;
        bool fromSelection;
        const char* text;
        bool shown;
    };
    const Case cases[] = {
        {"selection", true, "hello", true},
        {"copy", false, "hello", true},
        // Nothing to translate: the main window comes forward for typing, and keeps the keys.
        {"copy without letters", false, "123", false},
    };
    MakeResident();
    PastQuietPeriod();
    // Showing a translation takes the keyboard, as it does without a window manager.
    app.show = [this](const wxString&) { fake.focus = 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.focus = 77;
        fake.focusReturns.clear();
        fake.hasFocusedSelection = c.fromSelection;
        fake.focusedSelection = c.text;
        PressShortcut();
        if (!c.fromSelection) clipboard->CopyByOtherApplication(c.text);
        PumpEventsFor(20);
        ASSERT_EQ(resident->GetListener(), nullptr);
        if (c.shown) {
            EXPECT_EQ(fake.focus, 77u);
        } else {
            EXPECT_TRUE(fake.focusReturns.empty());
        }
    }
}

TEST_F(ResidentTest, CaptureWithoutACopyEndsWhenItsTimerFires) {
    MakeResident();
    PastQuietPeriod();
    clipboard->hasText = true;
    clipboard->text = "abc";
    PressShortcut();
    EXPECT_TRUE(PumpEventsUntil([this] { return resident->GetListener() == nullptr; }, 3000));
    EXPECT_EQ(clipboard->text, "abc");
    EXPECT_EQ(log, Log{"show"});
}

TEST_F(ResidentTest, ChangeWithoutNotificationIsTakenAtTheTimerAndTheWatchRejoined) {
    MakeResident();
    PastQuietPeriod();
    clipboard->hasText = true;
    clipboard->text = "abc";
    PressShortcut();
    clipboard->CopyByOtherApplication("hello", /*notify=*/false);
    EXPECT_EQ(log, Log{});

    resident->OnCaptureTimer();
    EXPECT_EQ(log, Log{"translateAt hello 70,80"});
    EXPECT_EQ(fake.watchCount, 2);
    EXPECT_EQ(resident->GetQuietUntil(), fake.tickCount + kQuietTimeMs);
    EXPECT_EQ(clipboard->text, "abc");
}

TEST_F(ResidentTest, CaptureThatCopiesNothingShowsTheMainWindowAndLeavesTheClipboard) {
    MakeResident();
    PastQuietPeriod();
    clipboard->hasText = true;
    clipboard->text = "abc";
    const std::uint32_t sequence = fake.clipboardSequence;
    PressShortcut();
    resident->OnCaptureTimer();
    EXPECT_EQ(log, Log{"show"});
    EXPECT_EQ(fake.clipboardSequence, sequence);
    EXPECT_EQ(clipboard->writes, 0);
    EXPECT_EQ(clipboard->text, "abc");
    EXPECT_EQ(fake.watchCount, 1);
}

TEST_F(ResidentTest, SelectionWithoutLettersShowsTheMainWindow) {
    MakeResident();
    PastQuietPeriod();
    PressShortcut();
    clipboard->CopyByOtherApplication("123 !");
    resident->OnCaptureTimer();
    EXPECT_EQ(log, Log{"show"});
    // The clipboard was empty before: it is empty again.
    EXPECT_FALSE(clipboard->hasText);
}

TEST_F(ResidentTest, MessagesDoTheirActions) {
    struct Case {
        const char* name;
        std::uint32_t message;
        std::int32_t x, y;
        Log expected;
        size_t keyBatches;  // injected by the message itself
    };
    const Case cases[] = {
        {"show main", MSG_SHOW_MAIN, 0, 0, {"raise"}, 0},
        {"translate clipboard",
         MSG_TRANSLATE_CLIPBOARD,
         kNoPoint,
         kNoPoint,
         {"translate hello"},
         0},
        {"translate clipboard at a point",
         MSG_TRANSLATE_CLIPBOARD,
         200,
         300,
         {"translateAt hello 200,300"},
         0},
        // The screen's left and top edges are points like any other.
        {"translate clipboard at the left edge",
         MSG_TRANSLATE_CLIPBOARD,
         0,
         500,
         {"translateAt hello 0,500"},
         0},
        {"translate clipboard at the corner",
         MSG_TRANSLATE_CLIPBOARD,
         0,
         0,
         {"translateAt hello 0,0"},
         0},
        {"restart", MSG_RESTART, 0, 0, {"restart"}, 0},
        {"exit", MSG_EXIT, 0, 0, {"quit"}, 0},
        {"history", MSG_SHOW_HISTORY, 0, 0, {"history"}, 0},
        {"not handled", 40007, 1, 2, {}, 0},
        {"unknown", 12345, 1, 2, {}, 0},
        // The main window's own commands go to the application, which owns the window.
        {"minimize", MSG_MINIMIZE_MAIN, 0, 0, {"minimize"}, 0},
        {"back", MSG_HISTORY_BACK, 0, 0, {"back"}, 0},
        {"forward", MSG_HISTORY_FORWARD, 0, 0, {"forward"}, 0},
        // Copy keystrokes without releasing the shortcut first.
        {"capture at a point", MSG_CAPTURE_AT, 40, 50, {}, 2},
    };
    MakeResident();
    PastQuietPeriod();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        fake.sentBatches.clear();
        clipboard->hasText = true;
        clipboard->text = "hello";
        ASSERT_TRUE(fake.PostToWindow("orvik_rsdwin", c.message, c.x, c.y));
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(fake.sentBatches.size(), c.keyBatches);
        EXPECT_EQ(resident->GetListener() != nullptr, c.message == MSG_CAPTURE_AT);
        resident->OnCaptureTimer();
    }
}

TEST_F(ResidentTest, CaptureAtAPointTranslatesThereAndReleasesControlAtTheEnd) {
    MakeResident();
    PastQuietPeriod();
    ASSERT_TRUE(fake.PostToWindow("orvik_rsdwin", MSG_CAPTURE_AT, 40, 50));
    const size_t batches = fake.sentBatches.size();
    clipboard->CopyByOtherApplication("hello");
    EXPECT_EQ(log, Log{"translateAt hello 40,50"});
    ASSERT_EQ(fake.sentBatches.size(), batches + 1);
    const KeyBatch controlUp{KeyInput{InjectedKey::Control, 0, false}};
    EXPECT_EQ(fake.sentBatches.back(), controlUp);
}

TEST_F(ResidentTest, GestureFromAnotherThreadStartsTheCaptureOnTheGuiThread) {
    MakeResident();
    PastQuietPeriod();
    std::thread gesture([this] { resident->PostGesture(wxPoint(70, 80)); });
    gesture.join();
    EXPECT_EQ(resident->GetListener(), nullptr) << "started on the gesture thread";
    ASSERT_TRUE(PumpEventsUntil([this] { return resident->GetListener() != nullptr; }));
    clipboard->CopyByOtherApplication("hello");
    EXPECT_EQ(log, Log{"translateAt hello 70,80"});
    resident->OnCaptureTimer();

    // On the GUI thread itself it starts at once.
    resident->PostGesture(wxPoint(1, 2));
    EXPECT_NE(resident->GetListener(), nullptr);
}
