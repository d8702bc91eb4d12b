// SPDX-License-Identifier: GPL-3.0-or-later
// What belongs to the user stays theirs whichever way a translation appears: the keyboard stays
// in the terminal they work in, the word they selected there stays selected, and no key lands
// on its command line. Each case with openbox managing the windows and with no window manager.
// The terminal is an xterm whose command line is cat writing to a file: whatever reaches it is
// read back after the user's own last line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "orvik_session.h"

namespace {

// True while a window manager that follows the desktop's conventions runs: its check window
// exists. Run by the system's Python, which has Debian's python3-xlib.
const char kWindowManagerRuns[] =
    "import sys\n"
    "from Xlib import X, display, error\n"
    "d = display.Display()\n"
    "p = d.screen().root.get_full_property(d.intern_atom('_NET_SUPPORTING_WM_CHECK'),\n"
    "                                      X.AnyPropertyType)\n"
    "if not p: sys.exit(1)\n"
    "try:\n"
    "    d.create_resource_object('window', p.value[0]).get_geometry()\n"
    "except error.XError:\n"
    "    sys.exit(1)\n";

// Exits 0 when the first window given is stacked above the second: their top-level ancestors
// (the window manager's frames, when one runs) in the root window's order, bottom to top.
const char kStackedAbove[] =
    "import sys\n"
    "from Xlib import display\n"
    "d = display.Display()\n"
    "root = d.screen().root\n"
    "def top(i):\n"
    "    w = d.create_resource_object('window', i)\n"
    "    while True:\n"
    "        parent = w.query_tree().parent\n"
    "        if parent.id == root.id: return w.id\n"
    "        w = parent\n"
    "order = [w.id for w in root.query_tree().children]\n"
    "upper, lower = top(int(sys.argv[1])), top(int(sys.argv[2]))\n"
    "sys.exit(0 if order.index(upper) > order.index(lower) else 1)\n";

// Gesture: the resident window is told a gesture was drawn; DrawnGesture: it is drawn with the
// mouse (relative XTest moves, as a mouse sends them), which wakes the resting gesture thread.
enum class Trigger { Shortcut, Gesture, DrawnGesture, Monitoring, CommandLine };

struct FocusCase {
    const char* name;
    Trigger trigger;
    bool windowManager;
};

class Desktop : public OrvikSession {
  protected:
    void SetUp() override {
        OrvikSession::SetUp();
        if (IsSkipped()) return;
        for (const char* tool : {"xterm", "openbox", "/usr/bin/python3"}) {
            if (!OnPath(tool) && access(tool, X_OK) != 0) GTEST_SKIP() << tool << " is missing";
        }
    }

    // Starts openbox and waits until it manages the screen.
    void StartWindowManager() {
        ASSERT_TRUE(Helper()->Start({"openbox", "--sm-disable"}, {}, "", home + "/openbox.err"));
        ASSERT_TRUE(PollUntil(
            [&] {
                return RunToEnd({"/usr/bin/python3", "-c", kWindowManagerRuns}) == 0;
            },
            15000))
            << "openbox did not start";
        m_windowManager = true;
    }

    // The first visible window whose title matches, as xdotool names it; empty when none.
    std::string FindWindow(const std::string& title, int timeoutMs = 15000) {
        std::string id;
        PollUntil(
            [&] {
                id.clear();
                return RunToEnd({"xdotool", "search", "--onlyvisible", "--name", title}, {}, &id,
                                3000) == 0 &&
                       !id.empty();
            },
            timeoutMs);
        return id.substr(0, id.find('\n'));
    }

    // Gives the window the keyboard as the user would: through the window manager when one
    // runs, else directly.
    void Focus(const std::string& window) {
        RunToEnd({"xdotool", m_windowManager ? "windowactivate" : "windowfocus", "--sync", window});
    }

    std::string FocusedWindow() {
        std::string id;
        RunToEnd({"xdotool", "getwindowfocus"}, {}, &id, 3000);
        return id.substr(0, id.find('\n'));
    }

    std::string Selection(const char* which = "primary") {
        std::string out;
        RunToEnd({"xclip", "-o", "-selection", which}, {}, &out, 5000);
        return out;
    }

    // An xterm showing "carefully chosen words", its command line a cat into m_typed, with the
    // keyboard and "carefully" selected by a double click, as the user leaves it.
    void OpenTerminalWithASelectedWord() {
        m_typed = home + "/typed.txt";
        ASSERT_TRUE(Helper()->Start({"xterm", "-fa", "Monospace", "-fs", "10", "-geometry",
                                     "40x5+0+0", "-title", "orvik-focus-term", "-e", "sh", "-c",
                                     "echo carefully chosen words; exec cat > \"$0\"", m_typed}));
        m_terminal = FindWindow("orvik-focus-term");
        ASSERT_FALSE(m_terminal.empty());
        ASSERT_TRUE(PollUntil([&] { return access(m_typed.c_str(), F_OK) == 0; }, 10000));
        Focus(m_terminal);
        SelectTheWord();
    }
    void SelectTheWord() {
        RunToEnd({"xdotool", "mousemove", "--window", m_terminal, "12", "10", "click", "--repeat",
                  "2", "--delay", "80", "1"});
        ASSERT_TRUE(PollUntil([&] { return Selection() == "carefully"; }, 5000))
            << "primary: " << Selection();
        ASSERT_TRUE(PollUntil([&] { return FocusedWindow() == m_terminal; }, 5000));
    }

    // What reached the terminal's command line before the user's own "end".
    std::string TypedIntoTheTerminal() {
        Focus(m_terminal);
        RunToEnd({"xdotool", "type", "--window", m_terminal, "end"});
        RunToEnd({"xdotool", "key", "--window", m_terminal, "Return"});
        std::string typed;
        PollUntil(
            [&] {
                typed = ReadFile(m_typed);
                return typed.find("end\n") != std::string::npos;
            },
            5000);
        const size_t end = typed.rfind("end\n");
        return end == std::string::npos ? "(nothing arrived: " + typed + ")" : typed.substr(0, end);
    }

    // The focus and the selection a moment after the window appeared: late takers included.
    void ExpectTheUsersFocusAndSelection() {
        ASSERT_FALSE(FindWindow("^orvik$").empty()) << "no window was shown";
        Pause(1000);
        EXPECT_EQ(FocusedWindow(), m_terminal) << "the keyboard left the terminal";
        EXPECT_EQ(Selection(), "carefully") << "the user's selection was taken";
    }

    bool m_windowManager = false;
    std::string m_terminal;
    std::string m_typed;
};

class FocusStaysWithTheUser : public Desktop, public ::testing::WithParamInterface<FocusCase> {};

}  // namespace

TEST_P(FocusStaysWithTheUser, WhicheverWayTheTranslationAppears) {
    const FocusCase& c = GetParam();
    if (c.windowManager) StartWindowManager();
    if (c.trigger == Trigger::Monitoring) WriteConfig("MonitorClipboard=1\n");
    StartOrvik();
    OpenTerminalWithASelectedWord();

    switch (c.trigger) {
        case Trigger::Shortcut:
            RunToEnd({"xdotool", "key", "ctrl+alt+z"});
            ASSERT_TRUE(WaitForPage("carefully")) << ReadFile(home + "/trace.txt");
            break;
        case Trigger::Gesture:
            ASSERT_EQ(Msg({"capture-at", "20", "15"}), 0);
            ASSERT_TRUE(WaitForPage("carefully")) << ReadFile(home + "/trace.txt");
            break;
        case Trigger::DrawnGesture: {
            // Put over the terminal the way a program puts it (no movement is reported), left at
            // rest, then a stroke to the right, one down and to the left, one to the right, and
            // rest: the gesture's start is the point of the capture.
            ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "20", "15"}), 0);
            Pause(500);
            std::vector<std::string> strokes = {"xdotool"};
            const std::pair<const char*, const char*> steps[] = {
                {"8", "0"}, {"-8", "8"}, {"8", "0"}};
            for (const auto& [dx, dy] : steps) {
                for (int i = 0; i < 6; ++i)
                    strokes.insert(strokes.end(),
                                   {"mousemove_relative", "--", dx, dy, "sleep", "0.02"});
            }
            ASSERT_EQ(RunToEnd(strokes), 0);
            ASSERT_TRUE(WaitForPage("carefully")) << ReadFile(home + "/trace.txt");
            break;
        }
        case Trigger::Monitoring:
            CopyWithXclip("hello");
            ASSERT_TRUE(WaitForPage("hello")) << ReadFile(home + "/trace.txt");
            break;
        case Trigger::CommandLine: {
            ChildProcess second;
            ASSERT_TRUE(second.Start({orvik, "hello"}, env));
            EXPECT_TRUE(second.Wait(10000));
            ASSERT_TRUE(WaitForPage("hello")) << ReadFile(home + "/trace.txt");
            break;
        }
    }
    ExpectTheUsersFocusAndSelection();

    if (c.trigger == Trigger::Shortcut) {
        // Again with nothing new selected: the terminal's selection is read once more.
        RunToEnd({"xdotool", "key", "ctrl+alt+z"});
        EXPECT_TRUE(WaitForPage("carefully", 2)) << ReadFile(home + "/trace.txt");
        ExpectTheUsersFocusAndSelection();

        // Another program holds the selection now: a terminal gets no copy key all the same.
        const std::string elsewhere = home + "/elsewhere.txt";
        std::ofstream(elsewhere) << "elsewhere";
        ASSERT_EQ(RunToEnd({"xclip", "-selection", "primary", "-i", elsewhere}), 0);
        RunToEnd({"xdotool", "key", "ctrl+alt+z"});
        Pause(1000);
        EXPECT_EQ(FocusedWindow(), m_terminal);
        EXPECT_EQ(PageCount("elsewhere"), 0u);
        EXPECT_EQ(Selection(), "elsewhere");
    }
    EXPECT_EQ(TypedIntoTheTerminal(), "") << "keys reached the terminal's command line";
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, FocusStaysWithTheUser,
    ::testing::Values(FocusCase{"Shortcut", Trigger::Shortcut, false},
                      FocusCase{"Gesture", Trigger::Gesture, false},
                      FocusCase{"DrawnGesture", Trigger::DrawnGesture, false},
                      FocusCase{"Monitoring", Trigger::Monitoring, false},
                      FocusCase{"CommandLine", Trigger::CommandLine, false},
                      FocusCase{"ShortcutWithOpenbox", Trigger::Shortcut, true},
                      FocusCase{"GestureWithOpenbox", Trigger::Gesture, true},
                      FocusCase{"MonitoringWithOpenbox", Trigger::Monitoring, true},
                      FocusCase{"CommandLineWithOpenbox", Trigger::CommandLine, true}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

namespace {

class CopyFromTheTranslation : public Desktop, public ::testing::WithParamInterface<bool> {};

}  // namespace

// The user, working in a terminal, clicks into the translation to select part of it and copies
// it with either key, whichever of the window's parts has the keyboard.
TEST_P(CopyFromTheTranslation, CopyKeysTakeTheMouseSelection) {
    if (GetParam()) StartWindowManager();
    StartOrvik();
    OpenTerminalWithASelectedWord();
    ChildProcess second;
    ASSERT_TRUE(second.Start({orvik, "hello"}, env));
    ASSERT_TRUE(WaitForPage("hello"));
    const std::string window = FindWindow("^orvik$");
    ASSERT_FALSE(window.empty());
    Pause(500);

    for (const char* key : {"ctrl+c", "ctrl+Insert"}) {
        SCOPED_TRACE(key);
        CopyWithXclip("untouched");
        Focus(m_terminal);
        ASSERT_TRUE(PollUntil([&] { return FocusedWindow() == m_terminal; }, 5000));
        // A drag across the first lines of the page, at a hand's pace.
        RunToEnd({"xdotool", "mousemove", "--window", window, "40", "130", "mousedown", "1"});
        Pause(200);
        RunToEnd({"xdotool", "mousemove", "--window", window, "120", "135"});
        Pause(200);
        RunToEnd({"xdotool", "mousemove", "--window", window, "300", "180"});
        Pause(200);
        RunToEnd({"xdotool", "mouseup", "1"});
        std::string selected;
        ASSERT_TRUE(PollUntil(
            [&] {
                selected = Selection();
                return selected.find("greeting") != std::string::npos;
            },
            5000))
            << "selected: " << selected;
        EXPECT_TRUE(PollUntil([&] { return FocusedWindow() == window; }, 5000))
            << "the click did not give the window the keyboard";
        RunToEnd({"xdotool", "key", key});
        EXPECT_TRUE(PollUntil([&] { return Selection("clipboard") == selected; }, 5000))
            << "clipboard: " << Selection("clipboard") << "\nselected: " << selected;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, CopyFromTheTranslation, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithOpenbox" : "WithoutOne");
                         });

namespace {

class TranslationInFront : public Desktop, public ::testing::WithParamInterface<bool> {};

}  // namespace

// The window is already shown but covered by the terminal the user works in: the next
// translation brings it above the terminal, and the keyboard stays in the terminal.
TEST_P(TranslationInFront, ShownWindowComesAboveTheUsersWindow) {
    if (GetParam()) StartWindowManager();
    StartOrvik({"hello"});
    ASSERT_TRUE(WaitForPage("hello"));
    const std::string window = FindWindow("^orvik$");
    ASSERT_FALSE(window.empty());
    // A terminal over the whole screen, in front and with the keyboard.
    ASSERT_TRUE(Helper()->Start({"xterm", "-geometry", "300x100+0+0", "-title", "orvik-cover"}));
    const std::string cover = FindWindow("orvik-cover");
    ASSERT_FALSE(cover.empty());
    Focus(cover);
    RunToEnd({"xdotool", "windowraise", cover});
    auto above = [](const std::string& upper, const std::string& lower) {
        return RunToEnd({"/usr/bin/python3", "-c", kStackedAbove, upper, lower}) == 0;
    };
    ASSERT_TRUE(PollUntil([&] { return above(cover, window); }, 5000));

    ChildProcess second;
    ASSERT_TRUE(second.Start({orvik, "world"}, env));
    ASSERT_TRUE(WaitForPage("world"));
    EXPECT_TRUE(PollUntil([&] { return above(window, cover); }, 5000))
        << "the translation stayed behind the terminal";
    Pause(500);
    EXPECT_EQ(FocusedWindow(), cover);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, TranslationInFront, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithOpenbox" : "WithoutOne");
                         });

// Started without a word, the window shows its prompt as a hint: Enter finds no text to look up,
// and nothing of the prompt is offered as a selection to paste.
TEST_F(Desktop, EnterOnThePromptLooksNothingUp) {
    StartOrvik({});
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    const std::string window = FindWindow("^orvik$");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(PollUntil([&] { return FocusedWindow() == window; }, 5000));
    RunToEnd({"xdotool", "key", "Return"});
    Pause(1000);
    EXPECT_EQ(WordPages(), std::vector<std::string>{});
    EXPECT_EQ(Selection().find("въведи"), std::string::npos) << Selection();
}
