// Capture on a real desktop: the injected copy keystroke reaches another program holding a
// selection, the clipboard text is read through wxWidgets, and a password manager's secret is
// left alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "activation/text_capture.h"
#include "child_process.h"
#include "gui_test.h"
#include "platform/platform.h"
#include "settings.h"

namespace {

// Runs a wish fixture and waits until it says it is ready.
class WishFixture {
  public:
    explicit WishFixture(const std::string& script) : ready(TempPath("ready")) {
        pid = StartProgram({"wish", FixturePath(script), ready});
    }
    ~WishFixture() {
        StopProgram(pid);
        std::remove(ready.c_str());
    }
    bool WaitReady() {
        return pid > 0 && PumpEventsUntil([&] { return FileExists(ready); }, 10000);
    }

  private:
    std::string ready;
    pid_t pid = -1;
};

void CopyWithXclip(const std::string& text) {
    const std::string file = TempPath("clip");
    std::ofstream(file) << text;
    ASSERT_EQ(WaitProgram(StartProgram({"xclip", "-selection", "clipboard", "-i", file})), 0);
    std::remove(file.c_str());
}

std::string PasteWithXclip() {
    std::string text;
    RunAndRead({"xclip", "-selection", "clipboard", "-o"}, &text);
    return text;
}

TEST(RealCapture, InjectedCopyReachesTheProgramWithTheSelection) {
    Platform& platform = GetPlatform();
    CopyWithXclip("abc");
    ASSERT_TRUE(PumpEventsUntil([] { return PasteWithXclip() == "abc"; }));
    PumpEventsFor(100);

    WishFixture editor("selected_text.tcl");
    ASSERT_TRUE(editor.WaitReady()) << "wish did not start";
    const std::uint32_t sequence = platform.ClipboardSequence();

    GetSettings()->hotkey.Parse("Ctrl + Alt + Q");
    SimulateCopy(true);

    ASSERT_TRUE(PumpEventsUntil([&] { return platform.ClipboardSequence() != sequence; }))
        << "the copy keystroke did not reach the program";
    EXPECT_EQ(PasteWithXclip(), "hello");
    wxString text;
    EXPECT_TRUE(ReadClipboardText(text));
    EXPECT_EQ(text, "hello");
}

TEST(RealCapture, SecretClipboardIsNotRead) {
    Platform& platform = GetPlatform();
    {
        WishFixture manager("secret_clipboard.tcl");
        ASSERT_TRUE(manager.WaitReady()) << "wish did not start";
        ASSERT_TRUE(PumpEventsUntil([] { return PasteWithXclip() == "hunter2"; }));
        EXPECT_TRUE(platform.ClipboardMarkedSecret());
        wxString text = "stale";
        EXPECT_FALSE(ReadClipboardText(text));
        EXPECT_TRUE(text.empty());
    }

    // An ordinary owner offers no marker, even one that answers every target with its text.
    CopyWithXclip("secret");
    ASSERT_TRUE(PumpEventsUntil([] { return PasteWithXclip() == "secret"; }));
    EXPECT_FALSE(platform.ClipboardMarkedSecret());
    wxString text;
    EXPECT_TRUE(ReadClipboardText(text));
    EXPECT_EQ(text, "secret");
}

}  // namespace
