// SPDX-License-Identifier: GPL-3.0-or-later
// Text capture against the fake platform and a scripted clipboard: the injected keystrokes, the
// clipboard reads and their retries, the two listeners, and keeping the clipboard across a
// capture.
#include <gtest/gtest.h>
#include <wx/dataobj.h>

#include <memory>
#include <string>
#include <vector>

#include "activation/clipboard_keeper.h"
#include "activation/hotkey_clipboard_listener.h"
#include "activation/mg_clipboard_listener.h"
#include "activation/text_capture.h"
#include "fake_application.h"
#include "fake_clipboard.h"
#include "fake_platform.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace {

// Builds the expected release of a key. The letter matters for InjectedKey::Letter and stays 0 for
// the named keys.
KeyInput Up(InjectedKey key, char letter = 0) {
    KeyInput k;
    k.key = key;
    k.letter = letter;
    k.down = false;
    return k;
}

// Leaves down at the default of KeyInput, so this stands for a press only as long as that default
// means one.
KeyInput Down(InjectedKey key) {
    KeyInput k;
    k.key = key;
    return k;
}

// GoogleTest builds a new fixture for each test and each parameter, but not for the rounds of a
// loop inside a test, so the table-driven tests below reset what they count. The members are
// initialised in the order written: the context needs the fakes and the settings before it, and
// the references need app.
class CaptureTest : public ::testing::Test {
  protected:
    FakePlatform fake;
    FakeClipboard clipboard;
    FakeApplication app;
    // A store of no file: the defaults, and nothing is written.
    ConfigFile store{wxString()};
    Settings settings = LoadSettings(store);
    CaptureContext context{fake, clipboard, settings, app};
    std::vector<wxString>& translated = app.translated;
    std::vector<wxPoint>& points = app.points;
    // An alias, so assigning to it changes the answer the application gives to the code under
    // test.
    bool& translateResult = app.answer;
    int& raises = app.raises;
    int& shows = app.shows;
};

// --- The keystrokes ---

struct CopyCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    std::string name;
    bool ctrl, alt, shift;
    int keyCode;
    // What the caller asks for; expectRelease says whether the batch is really sent. The two
    // differ for a shortcut that is not valid.
    bool release;
    bool expectRelease;
};

class SimulateCopyTest : public CaptureTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(SimulateCopyTest, SendsTheBatchesInOrder) {
    const CopyCase& c = GetParam();
    // A reference, so the shortcut set here is the one SimulateCopy finds through the context.
    Hotkey& hotkey = settings.hotkey;
    hotkey.ctrl = c.ctrl;
    hotkey.alt = c.alt;
    hotkey.shift = c.shift;
    hotkey.keyCode = c.keyCode;
    fake.tickCount = 5000;

    SimulateCopy(context, c.release);

    std::vector<KeyBatch> expected;
    // The release comes first: with Alt or Shift still down, the program in front would see
    // another combination than Ctrl+Insert. The letter is the shortcut's own key code.
    if (c.expectRelease) {
        expected.push_back({Up(InjectedKey::Control), Up(InjectedKey::Alt), Up(InjectedKey::Shift),
                            Up(InjectedKey::Letter, static_cast<char>(c.keyCode))});
    }
    expected.push_back({Down(InjectedKey::Control), Down(InjectedKey::Insert),
                        Up(InjectedKey::Insert), Up(InjectedKey::Control)});
    // One more Control release, at once like every other key.
    expected.push_back({Up(InjectedKey::Control)});
    // Compares the grouping as well as the order, so the same keys split into other batches would
    // fail.
    EXPECT_EQ(fake.sentBatches, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, SimulateCopyTest,
    ::testing::Values(CopyCase{"CtrlAltQReleased", true, true, false, 'Q', true, true},
                      CopyCase{"CtrlAltQNotReleased", true, true, false, 'Q', false, false},
                      // All three modifiers go up even when the shortcut uses two.
                      CopyCase{"AltShiftZReleased", false, true, true, 'Z', true, true},
                      // A shortcut that fails the validity test has nothing to release.
                      CopyCase{"InvalidShortcutNotReleased", true, false, false, 'Q', true, false},
                      CopyCase{"NoShortcutNotReleased", false, false, false, 0, true, false}),
    [](const auto& info) { return info.param.name; });

// --- Reading the clipboard ---

struct ReadCase {
    std::string name;
    // How many attempts to open fail before one succeeds: with 3 the fourth attempt gets the text,
    // with 4 none does.
    int openFailures;
    bool hasText;
    const char* text;
    bool secret;
    bool getDataFails;
    bool expectOk;
    const char* expectText;
    // Waits between attempts, not attempts: four attempts have three waits, so the case that never
    // opens expects 3 as well.
    int expectSleeps;
};

class ReadClipboardTextTest : public CaptureTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadClipboardTextTest, ReadsTrimmedTextOrNothing) {
    const ReadCase& c = GetParam();
    clipboard.openFailures = c.openFailures;
    clipboard.hasText = c.hasText;
    clipboard.text = wxString::FromUTF8(c.text);
    clipboard.getDataFails = c.getDataFails;
    fake.clipboardSecret = c.secret;

    // Starts with old contents, so the cases expecting an empty text prove that a failed read
    // clears it.
    wxString text = "stale";
    EXPECT_EQ(ReadClipboardText(context, text), c.expectOk);
    EXPECT_EQ(text, wxString::FromUTF8(c.expectText));
    // Expects that many waits of exactly 50 each; for a clipboard that opens at once the list must
    // be empty.
    EXPECT_EQ(fake.sleeps, std::vector<unsigned>(c.expectSleeps, 50u));
    EXPECT_FALSE(clipboard.IsOpened()) << "the clipboard is left open";
    // Catches a path that returns early, such as a failed read or a missing text, without closing
    // what it opened.
    EXPECT_EQ(clipboard.opens, clipboard.closes);
    // Looking at the result is not enough here: the mark has to be checked before the contents are
    // fetched at all.
    if (c.secret) {
        EXPECT_EQ(clipboard.reads, 0) << "a secret was read";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clipboards, ReadClipboardTextTest,
    ::testing::Values(
        ReadCase{"PlainWord", 0, true, "hello", false, false, true, "hello", 0},
        ReadCase{"TrimmedToLetters", 0, true, "  (hello!) ", false, false, true, "hello", 0},
        ReadCase{"Cyrillic", 0, true, "«къща»", false, false, true, "къща", 0},
        ReadCase{"NoLetter", 0, true, "123 !", false, false, false, "", 0},
        ReadCase{"NoText", 0, false, "", false, false, false, "", 0},
        ReadCase{"ReadFails", 0, true, "hello", false, true, false, "", 0},
        ReadCase{"OpensOnSecondAttempt", 1, true, "hello", false, false, true, "hello", 1},
        ReadCase{"OpensOnFourthAttempt", 3, true, "hello", false, false, true, "hello", 3},
        ReadCase{"NeverOpens", 4, true, "hello", false, false, false, "", 3},
        ReadCase{"MarkedSecret", 0, true, "hunter2 password", true, false, false, "", 0}),
    [](const auto& info) { return info.param.name; });

// A long selection (Ctrl+A on a page) gives its first words, the same on each way of reading
// it: the focused program's selection, the clipboard's owner asked directly, and the toolkit.
TEST_F(CaptureTest, ALongTextGivesItsFirstWordsOnEveryPath) {
    const auto repeated = [](const std::string& word, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += word;
        return out;
    };
    std::string alphas = repeated("alpha ", 682);  // 4092 bytes; "alph|a" is cut at 4096
    // The space after the last whole word is trimmed away, so the expected text has 4091 bytes.
    alphas.pop_back();
    // The cut falls after 4096 bytes. With 4091 spaces "hello" ends exactly there and is kept, as
    // the next byte is a space or the end. With 4092 only "hell" fits, so nothing is left.
    // Cyrillic letters take two bytes: after 4092 spaces "къ" just fits, while after 4093 the cut
    // splits the second letter of "да" and the whole word goes.
    const struct {
        const char* name;
        std::string utf8;
        std::string expected;
    } cases[] = {
        {"at the limit", std::string(4091, ' ') + "hello", "hello"},
        {"a word cut in two is left out", repeated("alpha ", 1200), alphas},
        {"a cut after a word keeps it", std::string(4091, ' ') + "hello world", "hello"},
        {"a cut just before a word", std::string(4090, ' ') + "hello world", "hello"},
        {"nothing before the cut word", std::string(4092, ' ') + "hello world", ""},
        {"Cyrillic up to the cut", std::string(4092, ' ') + "къ да", "къ"},
        {"a character cut in two", std::string(4093, ' ') + "да къ", ""},
        {"a quarter of a megabyte", "look " + std::string(256 * 1024, 'x'), "look"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString expected = wxString::FromUTF8(c.expected);
        wxString text;

        // Set again for each case, so that the three ways of reading get the same bytes and must
        // agree on the same words.
        fake.hasFocusedSelection = true;
        fake.focusedSelection = c.utf8;
        // True even where the expected text is empty, unlike ReadClipboardText below, whose result
        // says whether any text was found.
        EXPECT_TRUE(ReadFocusedSelection(context, text));
        EXPECT_EQ(text, expected) << "the focused program's selection";

        // The owner's answer is used here; the toolkit's clipboard holds nothing yet, or the text
        // of the case before, so reading it instead would show.
        fake.clipboardTextAnswer = Platform::ClipboardText::Read;
        fake.clipboardText = c.utf8;
        EXPECT_EQ(ReadClipboardText(context, text), !expected.empty());
        EXPECT_EQ(text, expected) << "the clipboard's owner";

        // With no answer to be had from the owner, ReadClipboardText falls back on the toolkit.
        fake.clipboardTextAnswer = Platform::ClipboardText::Unknown;
        clipboard.hasText = true;
        clipboard.text = wxString::FromUTF8(c.utf8);
        EXPECT_EQ(ReadClipboardText(context, text), !expected.empty());
        EXPECT_EQ(text, expected) << "the toolkit";
    }
}

TEST_F(CaptureTest, TranslateClipboardHandsTheTextOver) {
    clipboard.hasText = true;
    clipboard.text = " word. ";
    EXPECT_TRUE(TranslateClipboard(context));
    EXPECT_TRUE(TranslateClipboardAt(context, wxPoint(200, -300)));
    // The text still reaches the application, which makes the third "word" below; only the result
    // changes.
    translateResult = false;
    EXPECT_FALSE(TranslateClipboard(context)) << "the application's answer is passed on";
    EXPECT_EQ(translated, (std::vector<wxString>{"word", "word", "word"}));
    // One point for three translations: TranslateClipboard passes no position,
    // TranslateClipboardAt does.
    EXPECT_EQ(points, std::vector<wxPoint>{wxPoint(200, -300)});

    // Digits alone trim to nothing, so both calls must fail before the application is asked; the
    // count stays at the 3 from above.
    clipboard.text = "42";
    EXPECT_FALSE(TranslateClipboard(context));
    EXPECT_FALSE(TranslateClipboardAt(context, wxPoint(1, 1)));
    EXPECT_EQ(translated.size(), 3u) << "a text without letters reached the application";
}

// --- The listeners ---

TEST_F(CaptureTest, HotkeyListenerTranslatesAtThePointerAndRaisesOnlyWhenNothingWasShown) {
    // Each row is one way a shortcut capture can end. The window is expected to be shown in all
    // but the first, where a translation already appeared.
    struct Case {
        const char* name;
        bool hasText;
        const char* text;
        bool appShows;
        bool changeSeen;  // OnClipboardChange is called
        bool expectResult;
        int expectShows;
    };
    // The refusal matters as much as the missing text: there the word is read and handed over, but
    // the application answers false, so the listener has to count it as nothing shown.
    const Case cases[] = {
        {"word", true, "hello", true, true, true, 0},
        {"no letter", true, "123 !", true, true, false, 1},
        {"application refused", true, "hello", false, true, false, 1},
        {"nothing copied", true, "hello", true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew for each row. raises is left to add up, since it must stay 0 throughout.
        shows = 0;
        clipboard.hasText = c.hasText;
        clipboard.text = c.text;
        translateResult = c.appShows;
        points.clear();
        // The position is given at construction, before any copy arrives, and has to be kept until
        // the text is translated.
        HotkeyClipboardListener listener(context, wxPoint(300, 40));
        EXPECT_FALSE(listener.IsDone());
        // In the last row no change is ever reported, as when nothing was selected, and OnFinish
        // has to cope without it.
        if (c.changeSeen) {
            EXPECT_EQ(listener.OnClipboardChange(), c.expectResult);
            EXPECT_TRUE(listener.IsDone());
        }
        // Shown next to where the pointer was when the key went down.
        if (c.expectResult) {
            EXPECT_EQ(points, std::vector<wxPoint>{wxPoint(300, 40)});
        }
        // The decision is made here and not in OnClipboardChange, because a copy that never comes
        // gives no such call.
        listener.OnFinish();
        EXPECT_EQ(shows, c.expectShows);
        EXPECT_EQ(raises, 0) << "the keyboard stays where it is";
    }
}

TEST_F(CaptureTest, GestureListenerTranslatesAtItsPointAndReleasesControl) {
    clipboard.hasText = true;
    clipboard.text = "(apple)";
    MGClipboardListener listener(context, wxPoint(640, 480));
    // Done turns true with the clipboard change, not with OnFinish.
    EXPECT_FALSE(listener.IsDone());
    EXPECT_TRUE(listener.OnClipboardChange());
    EXPECT_TRUE(listener.IsDone());
    EXPECT_EQ(translated, std::vector<wxString>{"apple"});
    EXPECT_EQ(points, std::vector<wxPoint>{wxPoint(640, 480)});

    listener.OnFinish();
    // A single batch with a single key: the listener lets go of Control when it finishes, besides
    // the releases SimulateCopy sends.
    EXPECT_EQ(fake.sentBatches, std::vector<KeyBatch>{{Up(InjectedKey::Control)}});
    EXPECT_EQ(raises + shows, 0) << "the gesture shows nothing when it fails";

    // A second listener, for a copy without a letter: it has to fail without raising the window.
    MGClipboardListener empty(context, wxPoint(1, 2));
    clipboard.text = "...";
    EXPECT_FALSE(empty.OnClipboardChange());
    empty.OnFinish();
    EXPECT_EQ(raises, 0);
}

// --- Saving and restoring the clipboard ---

// The program's own clipboard is read through the toolkit, as UTF-8 text, in one read.
TEST_F(CaptureTest, SaveOwnClipboardKeepsItsText) {
    // The rows differ in the step at which saving stops: no text, a clipboard that will not open,
    // or a read that fails. In all three nothing is kept.
    struct Case {
        const char* name;
        bool text;
        int openFailures;
        bool getDataFails;
        const char* kept;  // nullptr for nothing kept
    };
    const Case cases[] = {
        {"text", true, 0, false, "\xd0\xba\xd0\xbe\xd1\x82 abc"},
        {"no text", false, 0, false, nullptr},
        {"will not open", true, 1, false, nullptr},
        {"read fails", true, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.hasText = c.text;
        clipboard.text = wxString::FromUTF8("\xd0\xba\xd0\xbe\xd1\x82 abc");
        // One failure is enough to lose the contents, since saving does not try again the way
        // ReadClipboardText does.
        clipboard.openFailures = c.openFailures;
        clipboard.getDataFails = c.getDataFails;
        // Counted per row, as the limit of one read below is meant for a single save.
        clipboard.reads = 0;
        const auto kept = SaveOwnClipboard(context);
        // An assertion that ends the test, so c.kept is not null where it is compared below.
        ASSERT_EQ(kept != nullptr, c.kept != nullptr);
        if (kept) {
            EXPECT_EQ(kept->target, "UTF8_STRING");
            EXPECT_EQ(kept->bytes, c.kept);
            // Nothing marked this text as a secret, so it must not come back with a mark.
            EXPECT_FALSE(kept->secret);
        }
        EXPECT_LE(clipboard.reads, 1);
        EXPECT_FALSE(clipboard.IsOpened());
        EXPECT_TRUE(fake.sleeps.empty()) << "saving tries once";
    }
}

// --- Keeping another program's clipboard without waiting for it ---

TEST(KeptTarget, PictureThenFilesThenText) {
    // The order of the offer must not matter: the picture wins from the last place, and
    // UTF8_STRING wins over the STRING listed before it. A list with no known target, or an empty
    // one, gives an empty name, which means nothing is kept.
    struct Case {
        std::vector<std::string> offered;
        const char* kept;
    };
    const Case cases[] = {
        {{"TARGETS", "text/plain", "image/jpeg", "image/png"}, "image/png"},
        {{"UTF8_STRING", "text/uri-list", "x-special/gnome-copied-files"}, "text/uri-list"},
        {{"TEXT", "STRING", "UTF8_STRING"}, "UTF8_STRING"},
        {{"STRING"}, "STRING"},
        {{"TARGETS", "TIMESTAMP", "application/x-private"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        EXPECT_EQ(ChooseKeptTarget(c.offered), c.kept);
    }
}

// Another program's clipboard: the contents are asked for before the copy key and put back over
// the capture's copy once they have arrived, however late; contents that never arrive leave the
// clipboard empty. A copy made after the capture's is never replaced nor emptied.
TEST_F(CaptureTest, KeeperPutsBackOnlyOverTheCapturesCopy) {
    // Two questions make the four rows: whether the saved contents arrive, and whether the user
    // copies something before that is known.
    struct Case {
        const char* name;
        bool arrives;
        bool userCopiesMeanwhile;
        const char* expectText;  // "" for an empty clipboard
    };
    const Case cases[] = {
        {"arrives", true, false, "abc"},
        {"never arrives", false, false, ""},
        {"arrives after the user's copy", true, true, "newer"},
        {"never arrives, the user copied", false, true, "newer"},
    };
    // Tied to the fake platform, unlike the fixture's clipboard, so that a copy made through it
    // also moves the platform's clipboard sequence. The context has to use this one too.
    FakeClipboard shared(fake);
    const CaptureContext withClipboard{fake, shared, settings, app};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shared.CopyByOtherApplication("abc", false);
        fake.saveRequests.clear();
        fake.sentBatches.clear();
        // No request is answered by itself; the contents stay on their way until FinishSave below.
        fake.answerFor = nullptr;  // the owner takes its time
        fake.putBacks.clear();
        fake.refusedPutBacks = 0;
        std::uint32_t quietUntil = 0;
        ClipboardKeeper keeper(withClipboard, quietUntil);
        // Taken before the copy key, so that Restore can tell whether the capture changed the
        // clipboard at all.
        const std::uint32_t sequence = fake.clipboardSequence;
        keeper.Save();
        SimulateCopy(withClipboard, false);
        EXPECT_EQ(fake.saveRequests, std::vector<std::string>{"UTF8_STRING"});
        // No batch of keys had been sent when the contents were asked for. Once the copy key has
        // worked, the earlier contents are gone from the clipboard.
        EXPECT_EQ(fake.batchesBeforeSave.back(), 0u) << "asked after the copy key";
        EXPECT_EQ(shared.reads, 0) << "another program's clipboard read through the toolkit";

        shared.CopyByOtherApplication("hello", false);  // the capture's copy
        // Comes while the contents are still on their way, so it can only leave the restore
        // pending.
        keeper.Restore(sequence);
        EXPECT_TRUE(keeper.RestorePending());
        EXPECT_EQ(shared.text, "hello") << "put back before the contents arrived";
        // A copy made after Restore was called, which the late put-back must notice by itself.
        if (c.userCopiesMeanwhile) shared.CopyByOtherApplication("newer", false);

        // The late answer finishes the pending restore in either case: contents are put back, a
        // failure empties the clipboard.
        ASSERT_TRUE(fake.FinishSave(c.arrives, c.arrives ? "abc" : ""));
        EXPECT_FALSE(keeper.RestorePending());
        EXPECT_EQ(shared.hasText, *c.expectText != '\0');
        EXPECT_EQ(shared.text, c.expectText);
        // The attempt is made and refused once when the user has copied, even where it would only
        // have emptied the clipboard.
        EXPECT_EQ(fake.refusedPutBacks, c.userCopiesMeanwhile ? 1 : 0);
        // The quiet period belongs to contents put back; neither emptying the clipboard nor a
        // refused attempt may start one.
        EXPECT_EQ(quietUntil != 0, c.arrives && !c.userCopiesMeanwhile)
            << "a quiet period without contents put back";
    }
}

// Contents that arrive before the capture ends go back at its end; an unchanged clipboard is left
// alone; this program's own clipboard, and contents it serves, are taken in the process, not
// asked for.
TEST_F(CaptureTest, KeeperRestoresAtOnceWhenNothingIsOnItsWay) {
    fake.clipboardTargets = {"UTF8_STRING"};
    // 256 below the top of 32 bits, so adding 1000 passes zero.
    fake.tickCount = 0xFFFFFF00u;  // the quiet period may wrap
    std::uint32_t quietUntil = 0;
    ClipboardKeeper keeper(context, quietUntil);
    std::uint32_t sequence = fake.clipboardSequence;
    keeper.Save();
    // Unlike the test above, the contents arrive before Restore, which can therefore finish within
    // the call.
    ASSERT_TRUE(fake.FinishSave(true, "abc"));
    // The sequence is still the one taken before Save: nothing was copied, so there is nothing to
    // replace.
    keeper.Restore(sequence);
    EXPECT_FALSE(keeper.RestorePending());
    EXPECT_TRUE(fake.putBacks.empty()) << "an unchanged clipboard was touched";
    EXPECT_EQ(quietUntil, 0u);

    keeper.Save();
    ASSERT_TRUE(fake.FinishSave(true, "abc"));
    // Stands for the capture's copy. The number taken at the start is still the right one to
    // compare with, as the first round left the clipboard alone.
    fake.clipboardSequence++;  // the copy
    keeper.Restore(sequence);
    EXPECT_FALSE(keeper.RestorePending());
    ASSERT_EQ(fake.putBacks.size(), 1u);
    EXPECT_EQ(fake.putBacks[0]->target, "UTF8_STRING");
    EXPECT_EQ(fake.putBacks[0]->bytes, "abc");
    // The sum wraps to 744, so whoever compares times with it has to allow for a deadline smaller
    // than the present tick.
    EXPECT_EQ(quietUntil, 0xFFFFFF00u + 1000u);

    // The next capture keeps what is served without asking anybody.
    fake.saveRequests.clear();
    // Taken again, because the clipboard has changed since the first number.
    sequence = fake.clipboardSequence;
    keeper.Save();
    // Together with the next line this plays the capture's copy: another program takes the
    // clipboard over from this one.
    fake.clipboardOwnedHere = false;
    fake.clipboardSequence++;
    keeper.Restore(sequence);
    EXPECT_TRUE(fake.saveRequests.empty());
    ASSERT_EQ(fake.putBacks.size(), 2u);
    // Compares the pointers and not the text, so an equal copy would fail: what was being served
    // is kept as it is.
    EXPECT_EQ(fake.putBacks[1], fake.putBacks[0]) << "not the same kept bytes";

    // Text copied from the program's own window.
    fake.served = nullptr;
    fake.clipboardOwnedHere = true;
    clipboard.hasText = true;
    clipboard.text = "own";
    sequence = fake.clipboardSequence;
    keeper.Save();
    EXPECT_TRUE(fake.saveRequests.empty());
    // The first read in this test, which shows that the earlier rounds never went through the
    // toolkit.
    EXPECT_EQ(clipboard.reads, 1);
    fake.clipboardOwnedHere = false;
    fake.clipboardSequence++;
    keeper.Restore(sequence);
    ASSERT_EQ(fake.putBacks.size(), 3u);
    // The text comes from the toolkit and not from the "abc" kept in the earlier rounds.
    EXPECT_EQ(fake.putBacks[2]->bytes, "own");
}

// A password manager's mark goes back with its contents, so that clipboard histories still leave
// them out; only an owner that offers the mark is asked for it.
TEST_F(CaptureTest, KeeperKeepsTheSecretMark) {
    // The offer and the mark's value are set apart. In the last row the platform would answer
    // secret, but the owner does not offer the hint, so the contents must come back unmarked.
    const struct {
        const char* name;
        std::vector<std::string> offered;
        bool markedSecret;
        bool expectSecret;
    } cases[] = {
        {"marked secret", {"UTF8_STRING", "x-kde-passwordManagerHint"}, true, true},
        {"mark not secret", {"UTF8_STRING", "x-kde-passwordManagerHint"}, false, false},
        {"no mark", {"UTF8_STRING"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clipboardTargets = c.offered;
        fake.clipboardSecret = c.markedSecret;
        // Set for each row, so that the clipboard counts as another program's and its contents are
        // asked for.
        fake.clipboardOwnedHere = false;
        fake.putBacks.clear();
        std::uint32_t quietUntil = 0;
        ClipboardKeeper keeper(context, quietUntil);
        const std::uint32_t sequence = fake.clipboardSequence;
        keeper.Save();
        fake.clipboardSequence++;
        // Called before the contents arrive, so the put-back happens inside FinishSave and the
        // mark has to survive the wait.
        keeper.Restore(sequence);
        ASSERT_TRUE(fake.FinishSave(true, "hunter2"));
        ASSERT_EQ(fake.putBacks.size(), 1u);
        EXPECT_EQ(fake.putBacks[0]->bytes, "hunter2");
        // The bytes are the same in each row; only the mark may differ.
        EXPECT_EQ(fake.putBacks[0]->secret, c.expectSecret);
    }
}

// The whole course of a shortcut capture over a selected word, with the clipboard's earlier
// contents coming back at the end.
TEST_F(CaptureTest, ShortcutCaptureTranslatesTheSelectionAndRestoresTheClipboard) {
    FakeClipboard shared(fake);
    const CaptureContext withClipboard{fake, shared, settings, app};
    shared.CopyByOtherApplication("abc", false);
    fake.answerFor = nullptr;
    std::uint32_t quietUntil = 0;
    ClipboardKeeper keeper(withClipboard, quietUntil);
    auto listener = std::make_unique<HotkeyClipboardListener>(withClipboard, wxPoint(5, 6));
    // The order from here on is the one a capture needs: note the sequence, save, press the keys,
    // translate, restore.
    const std::uint32_t sequence = fake.clipboardSequence;
    keeper.Save();
    ASSERT_TRUE(fake.FinishSave(true, "abc"));
    // Here the shortcut's own keys are released as well, as if the user were still holding them.
    SimulateCopy(withClipboard, true);

    shared.CopyByOtherApplication("hello", false);  // the editor answers Ctrl+Insert
    // The listener has to read before Restore runs; the other way round it would find "abc" and
    // translate that.
    listener->OnClipboardChange();
    listener->OnFinish();
    keeper.Restore(sequence);

    EXPECT_EQ(translated, std::vector<wxString>{"hello"});
    EXPECT_EQ(points, std::vector<wxPoint>{wxPoint(5, 6)});
    EXPECT_EQ(raises, 0);
    // The earlier contents are back although the translation came from the copy.
    EXPECT_EQ(shared.text, "abc");
    // Set because contents were put back, so that this change need not be taken for a new copy.
    EXPECT_NE(quietUntil, 0u);
}

}  // namespace
