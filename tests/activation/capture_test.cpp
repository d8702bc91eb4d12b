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
#include "settings/settings.h"

namespace {

KeyInput Up(InjectedKey key, char letter = 0) {
    KeyInput k;
    k.key = key;
    k.letter = letter;
    k.down = false;
    return k;
}

KeyInput Down(InjectedKey key) {
    KeyInput k;
    k.key = key;
    return k;
}

class CaptureTest : public ::testing::Test {
  protected:
    void TearDown() override { delete snapshot; }

    FakePlatform fake;
    FakeClipboard clipboard;
    FakeApplication app;
    Settings settings = LoadSettings();
    CaptureContext context{fake, clipboard, settings, app};
    std::vector<wxString>& translated = app.translated;
    std::vector<wxPoint>& points = app.points;
    bool& translateResult = app.answer;
    int& raises = app.raises;
    int& shows = app.shows;
    wxDataObject* snapshot = nullptr;
};

// --- The keystrokes ---

struct CopyCase {
    std::string name;
    bool ctrl, alt, shift;
    int keyCode;
    bool release;
    bool expectRelease;
};

class SimulateCopyTest : public CaptureTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(SimulateCopyTest, SendsTheBatchesInOrder) {
    const CopyCase& c = GetParam();
    Hotkey& hotkey = settings.hotkey;
    hotkey.ctrl = c.ctrl;
    hotkey.alt = c.alt;
    hotkey.shift = c.shift;
    hotkey.keyCode = c.keyCode;
    fake.tickCount = 5000;

    SimulateCopy(context, c.release);

    std::vector<KeyBatch> expected;
    if (c.expectRelease) {
        expected.push_back({Up(InjectedKey::Control), Up(InjectedKey::Alt), Up(InjectedKey::Shift),
                            Up(InjectedKey::Letter, static_cast<char>(c.keyCode))});
    }
    expected.push_back({Down(InjectedKey::Control), Down(InjectedKey::Insert),
                        Up(InjectedKey::Insert), Up(InjectedKey::Control)});
    // One more Control release, at once like every other key.
    expected.push_back({Up(InjectedKey::Control)});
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
    int openFailures;
    bool hasText;
    const char* text;
    bool secret;
    bool getDataFails;
    bool expectOk;
    const char* expectText;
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

    wxString text = "stale";
    EXPECT_EQ(ReadClipboardText(context, text), c.expectOk);
    EXPECT_EQ(text, wxString::FromUTF8(c.expectText));
    EXPECT_EQ(fake.sleeps, std::vector<unsigned>(c.expectSleeps, 50u));
    EXPECT_FALSE(clipboard.IsOpened()) << "the clipboard is left open";
    EXPECT_EQ(clipboard.opens, clipboard.closes);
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

TEST_F(CaptureTest, TranslateClipboardHandsTheTextOver) {
    clipboard.hasText = true;
    clipboard.text = " word. ";
    EXPECT_TRUE(TranslateClipboard(context));
    EXPECT_TRUE(TranslateClipboardAt(context, wxPoint(200, -300)));
    translateResult = false;
    EXPECT_FALSE(TranslateClipboard(context)) << "the application's answer is passed on";
    EXPECT_EQ(translated, (std::vector<wxString>{"word", "word", "word"}));
    EXPECT_EQ(points, std::vector<wxPoint>{wxPoint(200, -300)});

    clipboard.text = "42";
    EXPECT_FALSE(TranslateClipboard(context));
    EXPECT_FALSE(TranslateClipboardAt(context, wxPoint(1, 1)));
    EXPECT_EQ(translated.size(), 3u) << "a text without letters reached the application";
}

// --- The listeners ---

TEST_F(CaptureTest, HotkeyListenerTranslatesAndRaisesOnlyWhenNothingWasShown) {
    struct Case {
        const char* name;
        bool hasText;
        const char* text;
        bool appShows;
        bool changeSeen;  // OnClipboardChange is called
        bool expectResult;
        int expectShows;
    };
    const Case cases[] = {
        {"word", true, "hello", true, true, true, 0},
        {"no letter", true, "123 !", true, true, false, 1},
        {"application refused", true, "hello", false, true, false, 1},
        {"nothing copied", true, "hello", true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shows = 0;
        clipboard.hasText = c.hasText;
        clipboard.text = c.text;
        translateResult = c.appShows;
        HotkeyClipboardListener listener(context);
        EXPECT_FALSE(listener.IsDone());
        if (c.changeSeen) {
            EXPECT_EQ(listener.OnClipboardChange(), c.expectResult);
            EXPECT_TRUE(listener.IsDone());
        }
        listener.OnFinish();
        EXPECT_EQ(shows, c.expectShows);
        EXPECT_EQ(raises, 0) << "the keyboard stays where it is";
    }
}

TEST_F(CaptureTest, GestureListenerTranslatesAtItsPointAndReleasesControl) {
    clipboard.hasText = true;
    clipboard.text = "(apple)";
    MGClipboardListener listener(context, wxPoint(640, 480));
    EXPECT_FALSE(listener.IsDone());
    EXPECT_TRUE(listener.OnClipboardChange());
    EXPECT_TRUE(listener.IsDone());
    EXPECT_EQ(translated, std::vector<wxString>{"apple"});
    EXPECT_EQ(points, std::vector<wxPoint>{wxPoint(640, 480)});

    listener.OnFinish();
    EXPECT_EQ(fake.sentBatches, std::vector<KeyBatch>{{Up(InjectedKey::Control)}});
    EXPECT_EQ(raises + shows, 0) << "the gesture shows nothing when it fails";

    MGClipboardListener empty(context, wxPoint(1, 2));
    clipboard.text = "...";
    EXPECT_FALSE(empty.OnClipboardChange());
    empty.OnFinish();
    EXPECT_EQ(raises, 0);
}

// --- Saving and restoring the clipboard ---

TEST_F(CaptureTest, SaveClipboardKeepsOneFormatInOrderOfPreference) {
    struct Case {
        const char* name;
        bool picture, files, text;
        const char* expect;  // the kind of object saved, or "" for none
    };
    const Case cases[] = {
        {"picture and text", true, false, true, "picture"},
        {"files and text", false, true, true, "files"},
        {"text", false, false, true, "text"},
        {"nothing", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.hasPicture = c.picture;
        clipboard.hasFiles = c.files;
        clipboard.files = wxArrayString();
        clipboard.files.Add("/tmp/a b.txt");
        clipboard.hasText = c.text;
        clipboard.text = "abc";
        clipboard.reads = 0;
        SaveClipboard(context, snapshot);
        std::string kind;
        if (dynamic_cast<wxBitmapDataObject*>(snapshot)) kind = "picture";
        if (auto* f = dynamic_cast<wxFileDataObject*>(snapshot)) {
            kind = "files";
            EXPECT_EQ(f->GetFilenames(), clipboard.files);
        }
        if (auto* t = dynamic_cast<wxTextDataObject*>(snapshot)) {
            kind = "text";
            EXPECT_EQ(t->GetText(), "abc");
        }
        EXPECT_EQ(kind, c.expect);
        EXPECT_LE(clipboard.reads, 1) << "only one format is read";
        EXPECT_FALSE(clipboard.IsOpened());
    }
}

TEST_F(CaptureTest, SaveClipboardLeavesNoSnapshotWhenItCannotRead) {
    clipboard.hasText = true;
    clipboard.text = "abc";
    SaveClipboard(context, snapshot);
    ASSERT_NE(snapshot, nullptr);

    // A failed save drops the earlier snapshot too: it belongs to an earlier capture.
    clipboard.openFailures = 1;
    SaveClipboard(context, snapshot);
    EXPECT_EQ(snapshot, nullptr);
    EXPECT_TRUE(fake.sleeps.empty()) << "saving tries once";

    clipboard.getDataFails = true;
    SaveClipboard(context, snapshot);
    EXPECT_EQ(snapshot, nullptr);
    EXPECT_FALSE(clipboard.IsOpened());
}

TEST_F(CaptureTest, RestoreLeavesAnUnchangedClipboardAlone) {
    clipboard.hasText = true;
    clipboard.text = "abc";
    const std::uint32_t sequence = fake.clipboardSequence;
    SaveClipboard(context, snapshot);
    const int opensBefore = clipboard.opens;
    std::uint32_t quietUntil = 7;

    RestoreClipboard(context, sequence, snapshot, quietUntil);

    EXPECT_EQ(snapshot, nullptr);
    EXPECT_EQ(clipboard.opens, opensBefore) << "the clipboard was touched";
    EXPECT_EQ(clipboard.clears, 0);
    EXPECT_EQ(quietUntil, 7u);
}

TEST_F(CaptureTest, RestorePutsTheSnapshotBackWithAQuietPeriod) {
    clipboard.hasText = true;
    clipboard.text = "abc";
    const std::uint32_t sequence = fake.clipboardSequence;
    SaveClipboard(context, snapshot);
    clipboard.text = "hello";  // the other application copied
    fake.clipboardSequence++;
    fake.tickCount = 0xFFFFFF00u;  // the quiet period may wrap
    std::uint32_t quietUntil = 0;

    RestoreClipboard(context, sequence, snapshot, quietUntil);

    EXPECT_EQ(snapshot, nullptr) << "the clipboard owns the snapshot now";
    EXPECT_EQ(clipboard.text, "abc");
    EXPECT_TRUE(clipboard.hasText);
    EXPECT_NE(dynamic_cast<wxTextDataObject*>(clipboard.stored.get()), nullptr);
    EXPECT_EQ(quietUntil, 0xFFFFFF00u + 1000u);
    EXPECT_FALSE(clipboard.IsOpened());
}

TEST_F(CaptureTest, RestoreEmptiesAClipboardThatHeldNothingKept) {
    const std::uint32_t sequence = fake.clipboardSequence;
    SaveClipboard(context, snapshot);
    ASSERT_EQ(snapshot, nullptr);
    clipboard.hasText = true;
    clipboard.text = "hello";
    fake.clipboardSequence++;
    std::uint32_t quietUntil = 7;

    RestoreClipboard(context, sequence, snapshot, quietUntil);

    EXPECT_EQ(clipboard.clears, 1);
    EXPECT_FALSE(clipboard.hasText);
    EXPECT_EQ(quietUntil, 7u) << "no quiet period after emptying";
    EXPECT_FALSE(clipboard.IsOpened());
}

TEST_F(CaptureTest, RestoreKeepsTheSnapshotWhenTheClipboardWillNotOpen) {
    clipboard.hasText = true;
    clipboard.text = "abc";
    const std::uint32_t sequence = fake.clipboardSequence;
    SaveClipboard(context, snapshot);
    fake.clipboardSequence++;
    clipboard.openFailures = 1;
    std::uint32_t quietUntil = 7;

    RestoreClipboard(context, sequence, snapshot, quietUntil);

    EXPECT_NE(snapshot, nullptr) << "kept for the next SaveClipboard to drop";
    EXPECT_EQ(quietUntil, 7u);
    SaveClipboard(context, snapshot);  // the next capture replaces it without a leak
}

// --- Keeping another program's clipboard without waiting for it ---

TEST(KeptTarget, PictureThenFilesThenText) {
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

TEST(KeptTarget, ContentsComeBackAsOffered) {
    std::unique_ptr<wxDataObject> text(KeptContents("UTF8_STRING", "\xd0\xba\xd0\xbe\xd1\x82"));
    auto* asText = dynamic_cast<wxTextDataObject*>(text.get());
    ASSERT_NE(asText, nullptr);
    EXPECT_EQ(asText->GetText(), L"кот");

    std::unique_ptr<wxDataObject> latin1(KeptContents("STRING", "caf\xe9"));
    ASSERT_NE(dynamic_cast<wxTextDataObject*>(latin1.get()), nullptr);
    EXPECT_EQ(dynamic_cast<wxTextDataObject*>(latin1.get())->GetText(), L"café");

    // A picture, and text that does not decode, come back as their own bytes.
    const std::pair<const char*, std::string> asBytes[] = {
        {"image/png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"UTF8_STRING", "caf\xe9 \xff"},
    };
    for (const auto& [target, original] : asBytes) {
        SCOPED_TRACE(target);
        std::unique_ptr<wxDataObject> kept(KeptContents(target, original));
        auto* bytes = dynamic_cast<wxCustomDataObject*>(kept.get());
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(bytes->GetFormat().GetId(), target);
        EXPECT_EQ(std::string(static_cast<const char*>(bytes->GetData()), bytes->GetSize()),
                  original);
    }
}

// Another program's clipboard: the contents are asked for before the copy key and put back only
// once they have arrived, however late; contents that never arrive leave the clipboard empty.
TEST_F(CaptureTest, KeeperPutsBackContentsThatArriveAfterTheCapture) {
    struct Case {
        const char* name;
        bool arrives;
        bool expectText;
    };
    const Case cases[] = {{"arrives", true, true}, {"never arrives", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clipboardTargets = {"TARGETS", "UTF8_STRING"};
        fake.saveRequests.clear();
        fake.sentBatches.clear();
        std::uint32_t quietUntil = 0;
        ClipboardKeeper keeper(context, quietUntil);
        const std::uint32_t sequence = fake.clipboardSequence;
        keeper.Save();
        SimulateCopy(context, false);
        EXPECT_EQ(fake.saveRequests, std::vector<std::string>{"UTF8_STRING"});
        EXPECT_EQ(fake.batchesBeforeSave.back(), 0u) << "asked after the copy key";
        EXPECT_EQ(clipboard.reads, 0) << "another program's clipboard read through the toolkit";

        clipboard.hasText = true;
        clipboard.text = "hello";  // the copy
        fake.clipboardSequence++;
        keeper.Restore(sequence);
        EXPECT_TRUE(keeper.RestorePending());
        EXPECT_EQ(clipboard.text, "hello") << "put back before the contents arrived";

        ASSERT_TRUE(fake.FinishSave(c.arrives, c.arrives ? "abc" : ""));
        EXPECT_FALSE(keeper.RestorePending());
        EXPECT_EQ(clipboard.hasText, c.expectText);
        EXPECT_EQ(clipboard.text, c.expectText ? "abc" : "");
    }
}

// Contents that arrive before the capture ends go back at its end; an unchanged clipboard is left
// alone; this program's own clipboard is read in the process, not asked for.
TEST_F(CaptureTest, KeeperRestoresAtOnceWhenNothingIsOnItsWay) {
    fake.clipboardTargets = {"UTF8_STRING"};
    std::uint32_t quietUntil = 0;
    ClipboardKeeper keeper(context, quietUntil);
    std::uint32_t sequence = fake.clipboardSequence;
    keeper.Save();
    ASSERT_TRUE(fake.FinishSave(true, "abc"));
    keeper.Restore(sequence);
    EXPECT_FALSE(keeper.RestorePending());
    EXPECT_EQ(clipboard.opens, 0) << "an unchanged clipboard was touched";

    keeper.Save();
    ASSERT_TRUE(fake.FinishSave(true, "abc"));
    clipboard.hasText = true;
    clipboard.text = "hello";
    fake.clipboardSequence++;
    keeper.Restore(sequence);
    EXPECT_FALSE(keeper.RestorePending());
    EXPECT_EQ(clipboard.text, "abc");
    EXPECT_NE(quietUntil, 0u);

    fake.clipboardOwnedHere = true;
    fake.saveRequests.clear();
    sequence = fake.clipboardSequence;
    keeper.Save();
    EXPECT_TRUE(fake.saveRequests.empty());
    EXPECT_EQ(clipboard.reads, 1);
    clipboard.text = "hello";
    fake.clipboardSequence++;
    keeper.Restore(sequence);
    EXPECT_EQ(clipboard.text, "abc");
}

// The whole course of a shortcut capture over a selected word, with the clipboard's earlier
// contents coming back at the end.
TEST_F(CaptureTest, ShortcutCaptureTranslatesTheSelectionAndRestoresTheClipboard) {
    clipboard.hasText = true;
    clipboard.text = "abc";
    std::uint32_t quietUntil = 0;
    auto listener = std::make_unique<HotkeyClipboardListener>(context);
    const std::uint32_t sequence = fake.clipboardSequence;
    SaveClipboard(context, snapshot);
    SimulateCopy(context, true);

    clipboard.text = "hello";  // the editor answers Ctrl+Insert
    fake.clipboardSequence++;
    listener->OnClipboardChange();
    listener->OnFinish();
    RestoreClipboard(context, sequence, snapshot, quietUntil);

    EXPECT_EQ(translated, std::vector<wxString>{"hello"});
    EXPECT_EQ(raises, 0);
    EXPECT_EQ(clipboard.text, "abc");
    EXPECT_NE(quietUntil, 0u);
}

}  // namespace
