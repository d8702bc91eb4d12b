// Capture on a real desktop: the focused program's selection is read directly, the injected copy
// keystroke reaches another program holding a selection, the clipboard text is read through
// wxWidgets, and a password manager's secret is left alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/debug.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "activation/clipboard_keeper.h"
#include "activation/text_capture.h"
#include "child_process.h"
#include "fake_application.h"
#include "gui_test.h"
#include "held_owner.h"
#include "platform/platform.h"
#include "process_status.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "test_files.h"

namespace {

// wxGTK's clipboard asserts on a selection answer meant for an earlier request (seen when the
// clipboard changes hands while a read waits). The assertion is the library's own bookkeeping;
// the read itself completes. A dialog would hang the run, so the message goes to stderr.
void PrintAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                 const wxString& msg) {
    std::fprintf(stderr, "wx assertion %s:%d %s: %s %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
}

class AssertToStderr : public ::testing::Environment {
  public:
    void SetUp() override { wxSetAssertHandler(PrintAssert); }
};

const auto* const kAssertToStderr = ::testing::AddGlobalTestEnvironment(new AssertToStderr);

// Runs a wish fixture and waits until it says it is ready.
class WishFixture {
  public:
    explicit WishFixture(const std::string& script) : ready(TempPath("ready")) {
        started = wish.Start({"wish", FixturePath(script), ready});
    }
    ~WishFixture() {
        wish.Stop();
        std::remove(ready.c_str());
    }
    bool WaitReady() {
        return started && PumpEventsUntil([&] { return FileExists(ready); }, 10000);
    }

  private:
    std::string ready;
    ChildProcess wish;
    bool started = false;
};

void CopyWithXclip(const std::string& bytes, const std::string& target = "UTF8_STRING") {
    const std::string file = TempPath("clip");
    std::ofstream(file, std::ios::binary) << bytes;
    ASSERT_EQ(RunToEnd({"xclip", "-selection", "clipboard", "-t", target, "-i", file}), 0);
    std::remove(file.c_str());
}

std::string PasteWithXclip(const std::string& target = "UTF8_STRING") {
    std::string bytes;
    RunToEnd({"xclip", "-selection", "clipboard", "-t", target, "-o"}, {}, &bytes);
    return bytes;
}

// Reads the clipboard with xclip while this process keeps answering: it may be the owner.
std::string PasteWhilePumping(const std::string& target = "UTF8_STRING") {
    const std::string file = TempPath("paste");
    ChildProcess paste;
    paste.Start(
        {"sh", "-c", "exec xclip -selection clipboard -t \"$1\" -o > \"$0\"", file, target});
    PumpEventsUntil([&] { return !paste.Running(); });
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(file.c_str());
    return text;
}

// The desktop's own platform and clipboard, with the settings and a recording application.
class RealCapture : public ::testing::Test {
  protected:
    // Keeps the clipboard, lets another program copy "hello" over it, and ends the capture; the
    // contents may still be on their way afterwards.
    void KeepAcrossACopy(ClipboardKeeper& keeper) {
        const std::uint32_t sequence = platform.ClipboardSequence();
        keeper.Save();
        CopyWithXclip("hello");
        ASSERT_TRUE(PumpEventsUntil([&] { return platform.ClipboardSequence() != sequence; }));
        keeper.Restore(sequence);
    }

    Platform& platform = GetX11Platform();
    FakeApplication app;
    // A store of no file: the defaults, and nothing is written.
    ConfigFile store{wxString()};
    Settings settings = LoadSettings(store);
    const CaptureContext context{platform, *wxTheClipboard, settings, app};
    std::uint32_t quietUntil = 0;
};

TEST_F(RealCapture, InjectedCopyReachesTheProgramWithTheSelection) {
    CopyWithXclip("abc");
    ASSERT_TRUE(PumpEventsUntil([] { return PasteWithXclip() == "abc"; }));
    PumpEventsFor(100);

    WishFixture editor("selected_text.tcl");
    ASSERT_TRUE(editor.WaitReady()) << "wish did not start";
    const std::uint32_t sequence = platform.ClipboardSequence();

    settings.hotkey.Parse("Ctrl + Alt + Q");
    SimulateCopy(context, true);

    ASSERT_TRUE(PumpEventsUntil([&] { return platform.ClipboardSequence() != sequence; }))
        << "the copy keystroke did not reach the program";
    EXPECT_EQ(PasteWithXclip(), "hello");
    wxString text;
    EXPECT_TRUE(ReadClipboardText(context, text));
    EXPECT_EQ(text, "hello");
}

// What the clipboard held comes back after another program copied, for other programs to paste:
// text, and a picture large enough to be sent in pieces (INCR), byte for byte. The program's own
// clipboard content is not taken for a secret.
TEST_F(RealCapture, KeptContentsAreRestoredForOtherPrograms) {
    std::string picture(3 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7 % 251);
    struct Case {
        const char* target;
        std::string bytes;
        const char* text;  // what a lookup reads from the clipboard afterwards
    };
    const Case cases[] = {{"UTF8_STRING", "abc", "abc"}, {"image/png", picture, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        CopyWithXclip(c.bytes, c.target);
        ASSERT_TRUE(PumpEventsUntil([&] { return PasteWithXclip(c.target) == c.bytes; }));
        PumpEventsFor(100);
        quietUntil = 0;
        ClipboardKeeper keeper(context, quietUntil);
        ASSERT_NO_FATAL_FAILURE(KeepAcrossACopy(keeper));
        ASSERT_TRUE(PumpEventsUntil([&] { return !keeper.RestorePending(); }, 10000));
        EXPECT_NE(quietUntil, 0u);

        EXPECT_TRUE(PasteWhilePumping(c.target) == c.bytes) << "not the same bytes";
        EXPECT_FALSE(platform.ClipboardMarkedSecret());
        wxString text;
        EXPECT_EQ(ReadClipboardText(context, text), *c.text != '\0');
        EXPECT_EQ(text, c.text);
    }
}

// The copy key does not wait for the clipboard's contents: saving returns while the owner is still
// working on its answer, which is put back once it arrives, after the copy.
TEST_F(RealCapture, SavingDoesNotWaitForTheContents) {
    const std::string picture = "\x89PNG slow picture";
    HeldOwner owner("image/png", picture);
    ASSERT_TRUE(owner.Connected());
    PumpEventsFor(100);
    ClipboardKeeper keeper(context, quietUntil);

    ASSERT_NO_FATAL_FAILURE(KeepAcrossACopy(keeper));
    ASSERT_TRUE(PumpEventsUntil([&] { return owner.Asked(); }))
        << "the contents were not asked for";
    PumpEventsFor(100);
    EXPECT_TRUE(keeper.RestorePending()) << "restored before the contents arrived";

    owner.Release();
    ASSERT_TRUE(PumpEventsUntil([&] { return !keeper.RestorePending(); }));
    EXPECT_EQ(PasteWhilePumping("image/png"), picture);
}

// An owner that never sends its contents holds nothing up for long: the capture's copy is taken
// away after the longest wait, and the clipboard is ready for the next capture.
TEST_F(RealCapture, ContentsThatNeverArriveEndTheWait) {
    HeldOwner owner("image/png", "never sent");
    ASSERT_TRUE(owner.Connected());
    PumpEventsFor(100);
    ClipboardKeeper keeper(context, quietUntil);

    ASSERT_NO_FATAL_FAILURE(KeepAcrossACopy(keeper));
    EXPECT_TRUE(keeper.RestorePending());
    EXPECT_TRUE(PumpEventsUntil([&] { return !keeper.RestorePending(); }, 10000));
    EXPECT_TRUE(PumpEventsUntil([] { return PasteWithXclip().empty(); }))
        << "the copied word stayed on the clipboard";
}

void SelectWithXclip(const std::string& text) {
    const std::string file = TempPath("primary");
    std::ofstream(file) << text;
    ASSERT_EQ(RunToEnd({"xclip", "-selection", "primary", "-i", file}), 0);
    std::remove(file.c_str());
    // xclip takes the selection from a child it forks after exiting: wait until it holds it.
    ASSERT_TRUE(PumpEventsUntil([&] {
        std::string current;
        RunToEnd({"xclip", "-selection", "primary", "-o"}, {}, &current);
        return current == text;
    }));
}

// The focused program's selection is read as it stands: no key goes out and the clipboard keeps
// its owner. A selection that another program holds is not the focused program's.
TEST_F(RealCapture, SelectionIsReadOnlyFromTheFocusedProgram) {
    CopyWithXclip("abc");
    ASSERT_TRUE(PumpEventsUntil([] { return PasteWithXclip() == "abc"; }));
    PumpEventsFor(100);

    WishFixture editor("selected_text.tcl");
    ASSERT_TRUE(editor.WaitReady()) << "wish did not start";
    PumpEventsFor(100);
    const std::uint32_t sequence = platform.ClipboardSequence();
    std::string selected;
    EXPECT_TRUE(platform.ReadFocusedSelection(selected));
    EXPECT_EQ(selected, "hello");
    PumpEventsFor(100);
    EXPECT_EQ(platform.ClipboardSequence(), sequence);
    EXPECT_EQ(PasteWithXclip(), "abc");

    // The editor keeps the focus; the selection moves to a program without a window.
    SelectWithXclip("elsewhere");
    selected = "stale";
    EXPECT_FALSE(platform.ReadFocusedSelection(selected));
    EXPECT_TRUE(selected.empty());
}

TEST_F(RealCapture, SecretClipboardIsNotRead) {
    {
        WishFixture manager("secret_clipboard.tcl");
        ASSERT_TRUE(manager.WaitReady()) << "wish did not start";
        ASSERT_TRUE(PumpEventsUntil([] { return PasteWithXclip() == "hunter2"; }));
        EXPECT_TRUE(platform.ClipboardMarkedSecret());
        wxString text = "stale";
        EXPECT_FALSE(ReadClipboardText(context, text));
        EXPECT_TRUE(text.empty());
    }

    // An ordinary owner offers no marker, even one that answers every target with its text.
    CopyWithXclip("secret");
    ASSERT_TRUE(PumpEventsUntil([] { return PasteWithXclip() == "secret"; }));
    PumpEventsFor(300);
    EXPECT_FALSE(platform.ClipboardMarkedSecret());
    wxString text;
    EXPECT_TRUE(ReadClipboardText(context, text));
    EXPECT_EQ(text, "secret");
}

// The most memory this process has held so far, in KiB.
long PeakMemoryKiB() {
    return ProcessStatusValue("VmHWM:");
}

// Copies with xclip and waits until the clipboard has changed hands.
void CopyAndWait(Platform& platform, const std::string& text) {
    const std::uint32_t sequence = platform.ClipboardSequence();
    CopyWithXclip(text);
    ASSERT_TRUE(PumpEventsUntil([&] { return platform.ClipboardSequence() != sequence; }));
    PumpEventsFor(100);
}

TEST_F(RealCapture, ClipboardTextOverTheLimitIsRefusedUnread) {
    const struct {
        const char* name;
        std::size_t bytes;
        Platform::ClipboardText answer;
    } cases[] = {
        {"at the limit", kClipboardTextLimit, Platform::ClipboardText::Read},
        {"one byte over", kClipboardTextLimit + 1, Platform::ClipboardText::TooLong},
        {"12 MiB, sent in pieces", 12u << 20, Platform::ClipboardText::TooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As the clipboard watch reads it.
        CopyAndWait(platform, std::string(c.bytes, 'w'));
        const long peakBefore = PeakMemoryKiB();
        wxString text = "stale";
        const bool read = ReadClipboardText(context, text);
        EXPECT_EQ(read, c.answer == Platform::ClipboardText::Read);
        EXPECT_EQ(text.length(), read ? c.bytes : 0u);
        // Read whole, even the smallest of these would have cost more than this.
        EXPECT_LT(PeakMemoryKiB() - peakBefore, 1024) << "KiB more at the peak";

        // What the owner was asked, on a fresh copy.
        CopyAndWait(platform, std::string(c.bytes, 'w'));
        std::string utf8 = "stale";
        EXPECT_EQ(platform.ReadClipboardText(utf8, kClipboardTextLimit), c.answer);
        EXPECT_EQ(utf8.size(), read ? c.bytes : 0u);
    }
}

}  // namespace
