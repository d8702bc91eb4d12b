// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 platform layer against a real X server (Xvfb) and programs written elsewhere.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "gui_test.h"
#include "other_client.h"
#include "platform/platform.h"
#include "test_files.h"

namespace {

// Puts text on the clipboard the way a user's copy in another program does.
void CopyWithXclip(const std::string& text) {
    const std::string file = TempPath("clip");
    std::ofstream(file) << text;
    // xclip stays in the background as the owner until someone else takes the clipboard.
    ASSERT_EQ(RunToEnd({"xclip", "-selection", "clipboard", "-i", file}), 0);
    std::remove(file.c_str());
}

std::string PasteWithXclip() {
    std::string text;
    RunToEnd({"xclip", "-selection", "clipboard", "-o"}, {}, &text);
    return text;
}

TEST(X11Platform, SequenceCountsNewOwnersButNotReads) {
    auto owned = CreateX11Platform();
    Platform& platform = *owned;
    int notifications = 0;
    ASSERT_TRUE(platform.WatchClipboard([&] { ++notifications; }));
    const std::uint32_t start = platform.ClipboardSequence();

    CopyWithXclip("first");
    ASSERT_TRUE(PumpEventsUntil([&] { return platform.ClipboardSequence() != start; }));
    EXPECT_GE(notifications, 1) << "no clipboard notification";
    EXPECT_EQ(PasteWithXclip(), "first");
    PumpEventsFor(200);
    const std::uint32_t afterCopy = platform.ClipboardSequence();
    const int notified = notifications;

    EXPECT_EQ(PasteWithXclip(), "first");
    PumpEventsFor(200);
    EXPECT_EQ(platform.ClipboardSequence(), afterCopy) << "reading changed the sequence number";
    EXPECT_EQ(notifications, notified);

    CopyWithXclip("second");
    ASSERT_TRUE(PumpEventsUntil([&] { return platform.ClipboardSequence() != afterCopy; }));

    // Leaving the watch stops the notifications but not the count.
    platform.StopWatchingClipboard();
    const int before = notifications;
    const std::uint32_t beforeSequence = platform.ClipboardSequence();
    CopyWithXclip("third");
    ASSERT_TRUE(PumpEventsUntil([&] { return platform.ClipboardSequence() != beforeSequence; }));
    EXPECT_EQ(notifications, before);
}

// A handler that reads the clipboard runs a nested event loop; a change arriving meanwhile is
// delivered after the handler, not inside it.
TEST(X11Platform, ChangeDuringAHandlerIsDeliveredAfterIt) {
    auto owned = CreateX11Platform();
    Platform& platform = *owned;
    int depth = 0, deepest = 0, calls = 0;
    bool copiedInside = false;
    ASSERT_TRUE(platform.WatchClipboard([&] {
        ++calls;
        deepest = std::max(deepest, ++depth);
        if (!copiedInside) {
            copiedInside = true;
            const std::uint32_t seen = platform.ClipboardSequence();
            CopyWithXclip("inside");
            // As wxClipboard does while it waits for the owner's answer.
            wxStopWatch clock;
            while (platform.ClipboardSequence() == seen && clock.Time() < 5000) {
                wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
                usleep(5000);
            }
            EXPECT_NE(platform.ClipboardSequence(), seen) << "no events inside the handler";
        }
        --depth;
    }));
    CopyWithXclip("outside");
    ASSERT_TRUE(PumpEventsUntil([&] { return calls >= 2; }));
    EXPECT_EQ(deepest, 1);
}

TEST(X11Platform, ShortcutPressedWithXdotoolIsDelivered) {
    auto owned = CreateX11Platform();
    Platform& platform = *owned;
    std::vector<int> presses;
    platform.SetShortcutHandler([&](int id) { presses.push_back(id); });
    ASSERT_TRUE(platform.RegisterShortcut(0xC001, ShortcutControl | ShortcutAlt, 'Z'));

    ASSERT_EQ(RunToEnd({"xdotool", "key", "ctrl+alt+z"}), 0);
    ASSERT_TRUE(PumpEventsUntil([&] { return !presses.empty(); }));
    EXPECT_EQ(presses, std::vector<int>{0xC001});

    // Another modifier combination is not the shortcut.
    ASSERT_EQ(RunToEnd({"xdotool", "key", "ctrl+alt+shift+z"}), 0);
    PumpEventsFor(300);
    EXPECT_EQ(presses.size(), 1u);

    // With Caps Lock on the shortcut still works.
    ASSERT_EQ(RunToEnd({"xdotool", "key", "Caps_Lock"}), 0);
    ASSERT_EQ(RunToEnd({"xdotool", "key", "ctrl+alt+z"}), 0);
    EXPECT_TRUE(PumpEventsUntil([&] { return presses.size() == 2; }));
    ASSERT_EQ(RunToEnd({"xdotool", "key", "Caps_Lock"}), 0);

    platform.UnregisterShortcut(0xC001);
    ASSERT_EQ(RunToEnd({"xdotool", "key", "ctrl+alt+z"}), 0);
    PumpEventsFor(300);
    EXPECT_EQ(presses.size(), 2u) << "delivered after unregistering";
}

TEST(X11Platform, ShortcutTakenByAnotherClientIsNotAvailable) {
    auto platform = CreateX11Platform();
    {
        OtherClient other;
        ASSERT_TRUE(other.Connected());
        other.GrabCtrlAlt('Y');
        EXPECT_FALSE(platform->RegisterShortcut(7, ShortcutControl | ShortcutAlt, 'Y'));
    }
    // The variants that could be grabbed were let go again: once the other client has gone, the
    // key can be had.
    EXPECT_TRUE(platform->RegisterShortcut(7, ShortcutControl | ShortcutAlt, 'Y'));
    EXPECT_FALSE(platform->RegisterShortcut(8, ShortcutControl | ShortcutAlt, '1'))
        << "not a letter";
}

// A keyboard whose mapping changes (another layout, a remapping tool) puts the letter on another
// key; the shortcut follows it.
TEST(X11Platform, ShortcutFollowsTheLetterToItsNewKey) {
    auto platform = CreateX11Platform();
    std::vector<int> presses;
    platform->SetShortcutHandler([&](int id) { presses.push_back(id); });
    ASSERT_TRUE(platform->RegisterShortcut(3, ShortcutControl | ShortcutAlt, 'K'));
    {
        OtherClient other;
        ASSERT_TRUE(other.Connected());
        ASSERT_TRUE(other.MoveLetterToSpareKey('K')) << "no free key to move the letter to";
        PumpEventsFor(500);
        ASSERT_EQ(RunToEnd({"xdotool", "key", "ctrl+alt+k"}), 0);
        EXPECT_TRUE(PumpEventsUntil([&] { return !presses.empty(); }, 3000));
    }
    // And back to its own key when the mapping is restored.
    PumpEventsFor(500);
    ASSERT_EQ(RunToEnd({"xdotool", "key", "ctrl+alt+k"}), 0);
    EXPECT_TRUE(PumpEventsUntil([&] { return presses.size() == 2; }, 3000));
}

TEST(X11Platform, MessagePostedByTitleArrivesWithItsValues) {
    auto owned = CreateX11Platform();
    Platform& platform = *owned;
    struct Message {
        std::uint32_t message;
        std::int32_t x, y;
    };
    std::vector<Message> received;
    ASSERT_TRUE(platform.CreateMessageWindow("orvik_rsdwin",
                                             [&](std::uint32_t m, std::int32_t x, std::int32_t y) {
                                                 received.push_back({m, x, y});
                                             }));
    EXPECT_FALSE(platform.CreateMessageWindow("orvik_rsdwin", nullptr)) << "one per process";

    // An outside program finds the window by its title.
    std::string found;
    EXPECT_EQ(RunToEnd({"xdotool", "search", "--name", "^orvik_rsdwin$"}, {}, &found), 0);
    EXPECT_FALSE(found.empty());

    // Posted from another connection, as a second start of the program does.
    auto sender = CreateX11Platform();
    EXPECT_TRUE(sender->PostToWindow("orvik_rsdwin", 40003, 200, -300));
    EXPECT_TRUE(sender->PostToWindow("orvik_rsdwin", 40009, 0, 0));
    EXPECT_FALSE(sender->PostToWindow("orvik_other", 40001, 0, 0));
    ASSERT_TRUE(PumpEventsUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0].message, 40003u);
    EXPECT_EQ(received[0].x, 200);
    EXPECT_EQ(received[0].y, -300);
    EXPECT_EQ(received[1].message, 40009u);

    platform.DestroyMessageWindow();
    EXPECT_FALSE(sender->PostToWindow("orvik_rsdwin", 40001, 0, 0));
}

TEST(X11Platform, CursorPositionFollowsThePointer) {
    auto owned = CreateX11Platform();
    Platform& platform = *owned;
    for (auto [x, y] : {std::pair{123, 456}, std::pair{0, 0}, std::pair{1279, 1023}}) {
        ASSERT_EQ(RunToEnd({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}), 0);
        EXPECT_EQ(platform.CursorPosition(), (ScreenPoint{x, y}));
    }
}

// The pointer moved through XTest, as a mouse moves it, ends a wait; with the mouse at rest only
// an interrupt does, and every wait after it returns at once. (A relative move: xdotool's absolute
// one warps the pointer, as a program does, which no mouse ever sends.)
TEST(X11Platform, PointerMotionWatchWakesWhenThePointerMoves) {
    using Outcome = PointerMotionWatch::Outcome;
    auto owned = CreateX11Platform();
    std::unique_ptr<PointerMotionWatch> watch = owned->WatchPointerMotion();
    ASSERT_TRUE(watch) << "no pointer watch on a server with XInput 2";
    auto moveAfter = [](int ms) {
        return std::thread([ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            RunToEnd({"xdotool", "mousemove_relative", "--", "15", "-5"});
        });
    };

    std::thread mover = moveAfter(200);
    EXPECT_EQ(watch->Wait(), Outcome::Moved);
    mover.join();

    // A movement before Forget is not one to wait for.
    moveAfter(0).join();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    watch->Forget();
    std::thread interrupter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        watch->Interrupt();
    });
    EXPECT_EQ(watch->Wait(), Outcome::Interrupted);
    interrupter.join();

    moveAfter(0).join();
    EXPECT_EQ(watch->Wait(), Outcome::Interrupted) << "a wait after the interrupt";
}

TEST(X11Platform, TickCountIsMilliseconds) {
    auto owned = CreateX11Platform();
    Platform& platform = *owned;
    const std::uint32_t before = platform.TickCount();
    platform.Sleep(120);
    const std::uint32_t elapsed = platform.TickCount() - before;
    EXPECT_GE(elapsed, 120u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(X11Platform, MissingDisplayIsOneLineOnStderr) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(fds[1], 2);
        setenv("DISPLAY", ":4321", 1);
        _exit(CheckDisplayAvailable() ? 0 : 3);
    }
    close(fds[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    EXPECT_NE(text.find(":4321"), std::string::npos) << text;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "not one line: " << text;

    EXPECT_TRUE(CheckDisplayAvailable()) << "the test's own display";
}

}  // namespace
