// SPDX-License-Identifier: GPL-3.0-or-later
// Capture on a real desktop: the focused program's selection is read directly, the injected copy
// keystroke reaches another program holding a selection, the clipboard text is read through
// wxWidgets, and a password manager's secret is left alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/debug.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "activation/clipboard_keeper.h"
#include "activation/text_capture.h"
#include "child_process.h"
#include "fake_application.h"
#include "gui_test.h"
#include "hostile_owner.h"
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
// text, in each text form, and a picture and a text large enough to be sent in pieces (INCR),
// byte for byte. The program's own clipboard content is not taken for a secret.
TEST_F(RealCapture, KeptContentsAreRestoredForOtherPrograms) {
    std::string picture(3 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7 % 251);
    std::string longText, longLatin1;
    for (int i = 0; i < 400000; ++i) {
        longText += "\xc3\xa9\xe2\x82\xac";  // é€, whose second Latin-1 lacks
        longLatin1 += "\xe9?";
    }
    struct Case {
        const char* name;
        const char* target;
        std::string bytes;
        const char*
            text;  // what a lookup reads from the clipboard afterwards (letters only, UTF-8)
        const char* pasteTarget;
        std::string pasted;
    };
    const Case cases[] = {
        {"text", "UTF8_STRING", "abc", "abc", "UTF8_STRING", "abc"},
        {"UTF-8 as Latin-1", "UTF8_STRING", "caf\xc3\xa9", "caf\xc3\xa9", "STRING", "caf\xe9"},
        {"Latin-1 as UTF-8", "STRING", "caf\xe9", "caf\xc3\xa9", "UTF8_STRING", "caf\xc3\xa9"},
        {"long text in pieces, as Latin-1", "UTF8_STRING", longText, "", "STRING", longLatin1},
        {"picture in pieces", "image/png", picture, "", "image/png", picture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyWithXclip(c.bytes, c.target);
        ASSERT_TRUE(PumpEventsUntil([&] { return PasteWithXclip(c.target) == c.bytes; }));
        PumpEventsFor(100);
        quietUntil = 0;
        ClipboardKeeper keeper(context, quietUntil);
        ASSERT_NO_FATAL_FAILURE(KeepAcrossACopy(keeper));
        ASSERT_TRUE(PumpEventsUntil([&] { return !keeper.RestorePending(); }, 10000));
        EXPECT_NE(quietUntil, 0u);

        EXPECT_TRUE(PasteWhilePumping(c.pasteTarget) == c.pasted) << "not the same bytes";
        EXPECT_FALSE(platform.ClipboardMarkedSecret());
        wxString text;
        EXPECT_EQ(ReadClipboardText(context, text), *c.text != '\0');
        EXPECT_EQ(text.utf8_string(), c.text);
    }
}

// The kept contents go back only over the capture's own copy: a copy the user makes while they
// are on their way stays, whether the owner answers after it or never.
TEST_F(RealCapture, NewerCopySurvivesALateOrMissingRestore) {
    const struct {
        const char* name;
        bool answers;
    } cases[] = {{"answers after the new copy", true}, {"never answers", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostileOwner owner("UTF8_STRING", "old", HostileOwner::Sending::WhenReleased);
        ASSERT_TRUE(owner.Connected());
        PumpEventsFor(100);
        ClipboardKeeper keeper(context, quietUntil);
        ASSERT_NO_FATAL_FAILURE(KeepAcrossACopy(keeper));
        ASSERT_TRUE(PumpEventsUntil([&] { return owner.Asked(); }));
        EXPECT_TRUE(keeper.RestorePending());

        const std::uint32_t sequence = platform.ClipboardSequence();
        CopyWithXclip("newer");
        ASSERT_TRUE(PumpEventsUntil([&] { return platform.ClipboardSequence() != sequence; }));
        if (c.answers) owner.Release();
        ASSERT_TRUE(PumpEventsUntil([&] { return !keeper.RestorePending(); }, 10000));
        PumpEventsFor(200);
        EXPECT_EQ(PasteWithXclip(), "newer");
    }
}

// A password manager's secret comes back with its mark, so that clipboard histories still leave
// it out, and a lookup still does not read it.
TEST_F(RealCapture, SecretMarkGoesBackWithTheContents) {
    HostileOwner owner({{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}},
                       HostileOwner::Sending::AtOnce);
    ASSERT_TRUE(owner.Connected());
    ASSERT_TRUE(PumpEventsUntil([] { return PasteWithXclip() == "hunter2"; }));
    PumpEventsFor(100);
    ClipboardKeeper keeper(context, quietUntil);
    ASSERT_NO_FATAL_FAILURE(KeepAcrossACopy(keeper));
    ASSERT_TRUE(PumpEventsUntil([&] { return !keeper.RestorePending(); }, 10000));

    EXPECT_EQ(PasteWhilePumping(), "hunter2");
    EXPECT_NE(PasteWhilePumping("TARGETS").find("x-kde-passwordManagerHint"), std::string::npos);
    EXPECT_EQ(PasteWhilePumping("x-kde-passwordManagerHint"), "secret");
    EXPECT_TRUE(platform.ClipboardMarkedSecret());
    wxString text;
    EXPECT_FALSE(ReadClipboardText(context, text));
}

// The copy key does not wait for the clipboard's contents: saving returns while the owner is still
// working on its answer, which is put back once it arrives, after the copy.
TEST_F(RealCapture, SavingDoesNotWaitForTheContents) {
    const std::string picture = "\x89PNG slow picture";
    HostileOwner owner("image/png", picture, HostileOwner::Sending::WhenReleased);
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
    HostileOwner owner("image/png", "never sent", HostileOwner::Sending::WhenReleased);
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
    EXPECT_TRUE(platform.ReadFocusedSelection(selected, kClipboardTextLimit));
    EXPECT_EQ(selected, "hello");
    PumpEventsFor(100);
    EXPECT_EQ(platform.ClipboardSequence(), sequence);
    EXPECT_EQ(PasteWithXclip(), "abc");

    // The editor keeps the focus; the selection moves to a program without a window.
    SelectWithXclip("elsewhere");
    selected = "stale";
    EXPECT_FALSE(platform.ReadFocusedSelection(selected, kClipboardTextLimit));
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

// Of a text over the limit only its start is read, and only its first words are used, also of one
// so large that its owner sends it in pieces.
TEST_F(RealCapture, ClipboardTextOverTheLimitGivesItsFirstWordsUnreadBeyond) {
    const struct {
        const char* name;
        std::string text;
        const char* used;  // what the capture takes of it
        Platform::ClipboardText answer;
        std::size_t bytesRead;
    } cases[] = {
        {"at the limit", "look " + std::string(kClipboardTextLimit - 5, 'w'), nullptr,
         Platform::ClipboardText::Read, kClipboardTextLimit},
        {"one word, one byte over", std::string(kClipboardTextLimit + 1, 'w'), "",
         Platform::ClipboardText::Read, kClipboardTextLimit},
        {"words over the limit", "look at " + std::string(2 * kClipboardTextLimit, 'w'), "look at",
         Platform::ClipboardText::Read, kClipboardTextLimit},
        {"12 MiB, sent in pieces", "look " + std::string(12u << 20, 'w'), "look",
         Platform::ClipboardText::Read, kClipboardTextLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString used = c.used ? wxString(c.used) : wxString(c.text);
        // As the clipboard watch reads it.
        CopyAndWait(platform, c.text);
        const long peakBefore = PeakMemoryKiB();
        wxString text = "stale";
        EXPECT_EQ(ReadClipboardText(context, text), !used.empty());
        EXPECT_EQ(text, used);
        // Read whole, even the smallest of these would have cost more than this.
        EXPECT_LT(PeakMemoryKiB() - peakBefore, 1024) << "KiB more at the peak";

        // What the owner was asked, on a fresh copy.
        CopyAndWait(platform, c.text);
        std::string utf8 = "stale";
        EXPECT_EQ(platform.ReadClipboardText(utf8, kClipboardTextLimit), c.answer);
        EXPECT_EQ(utf8, c.text.substr(0, c.bytesRead));
    }
}

// A selection its owner sends in pieces (Tk does so above about 4,000 bytes) gives its first
// words, read after read: a read never sees pieces left over from the transfer it abandoned.
TEST_F(RealCapture, LongSelectionSentInPiecesGivesItsFirstWords) {
    std::string selection = "first words";
    for (int i = 0; i < 3400; ++i) selection += " lorem";
    {
        WishFixture editor("long_selected_text.tcl");
        ASSERT_TRUE(editor.WaitReady()) << "wish did not start";
        PumpEventsFor(100);
        for (int read = 1; read <= 2; ++read) {
            SCOPED_TRACE("read " + std::to_string(read));
            std::string selected = "stale";
            EXPECT_TRUE(platform.ReadFocusedSelection(selected, kClipboardTextLimit));
            EXPECT_EQ(selected, selection.substr(0, kClipboardTextLimit));
            wxString text;
            EXPECT_TRUE(ReadFocusedSelection(context, text));
            EXPECT_TRUE(text.StartsWith("first words lorem lorem")) << text;
            EXPECT_LE(text.utf8_string().size(), kClipboardTextLimit);
            EXPECT_GT(text.utf8_string().size(), kClipboardTextLimit - 6);
        }
    }
    WishFixture editor("selected_text.tcl");
    ASSERT_TRUE(editor.WaitReady()) << "wish did not start";
    PumpEventsFor(100);
    std::string selected;
    EXPECT_TRUE(platform.ReadFocusedSelection(selected, kClipboardTextLimit));
    EXPECT_EQ(selected, "hello");
}

// Clipboard owners sending in pieces: the first pieces are read; one that stops sending is
// refused once the wait is over, and the next copy is read whole.
TEST_F(RealCapture, ClipboardSentInPiecesIsReadUpToTheLimit) {
    const std::string large = "look " + std::string(200u << 10, 'w');
    const struct {
        const char* name;
        HostileOwner::Sending sending;
        Platform::ClipboardText answer;
        std::string read;
    } cases[] = {
        {"pieces as fast as taken", HostileOwner::Sending::InPieces, Platform::ClipboardText::Read,
         large.substr(0, kClipboardTextLimit)},
        {"stalls after announcing", HostileOwner::Sending::StallsInPieces,
         Platform::ClipboardText::TooLong, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const std::uint32_t sequence = platform.ClipboardSequence();
            HostileOwner owner("UTF8_STRING", large, c.sending);
            ASSERT_TRUE(owner.Connected());
            ASSERT_TRUE(PumpEventsUntil([&] { return platform.ClipboardSequence() != sequence; }));
            for (int read = 1; read <= 2; ++read) {
                SCOPED_TRACE("read " + std::to_string(read));
                std::string utf8 = "stale";
                const auto start = std::chrono::steady_clock::now();
                EXPECT_EQ(platform.ReadClipboardText(utf8, kClipboardTextLimit), c.answer);
                // The wait is half a second; far more means the read hung on the owner.
                EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
                EXPECT_EQ(utf8, c.read);
            }
            wxString text;
            EXPECT_EQ(ReadClipboardText(context, text), c.answer == Platform::ClipboardText::Read);
        }
        CopyAndWait(platform, "hello again");
        std::string utf8;
        EXPECT_EQ(platform.ReadClipboardText(utf8, kClipboardTextLimit),
                  Platform::ClipboardText::Read);
        EXPECT_EQ(utf8, "hello again");
    }
}

// Large contents sent in pieces as fast as they are taken are kept in one buffer and put back
// from it: the process holds them about once, not widened or copied again.
TEST_F(RealCapture, FloodOfPiecesIsKeptOnce) {
    constexpr std::size_t kBytes = 32u << 20;
    std::string text(kBytes, '\0');
    for (std::size_t i = 0; i < kBytes; ++i) text[i] = static_cast<char>('a' + i % 26);
    HostileOwner owner("UTF8_STRING", text, HostileOwner::Sending::InPieces);
    ASSERT_TRUE(owner.Connected());
    PumpEventsFor(100);
    // The high-water mark starts again from what the process holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = ProcessStatusValue("VmRSS:");

    ClipboardKeeper keeper(context, quietUntil);
    ASSERT_NO_FATAL_FAILURE(KeepAcrossACopy(keeper));
    ASSERT_TRUE(PumpEventsUntil([&] { return !keeper.RestorePending(); }, 30000));
    ASSERT_TRUE(owner.Sent());
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's shadow memory and quarantine hold freed memory on purpose.
    EXPECT_LT(PeakMemoryKiB() - before, static_cast<long>(kBytes / 1024 * 3 / 2))
        << "KiB more at the peak";
#endif
    const std::string pasted = PasteWhilePumping();
    EXPECT_TRUE(pasted == text) << pasted.size() << " bytes pasted";
}

}  // namespace
