// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own data-control client reading Wayland programs' selections in the lab's
// headless sway: the text, or a refusal within the capture's wait, for each kind of owner; the
// native app keeps its focus (and its selection, when it is the owner) throughout. And which
// platform the program picks in such a session and outside it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "lab_session.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitForText(const std::string& path, const std::string& text, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (ReadAll(path).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

struct ProbeAnswer {
    std::string result;
    std::size_t bytes = 0;
    double ms = 0;
    std::string text;
};

ProbeAnswer ParseProbe(const std::string& output) {
    ProbeAnswer answer;
    std::istringstream lines(output);
    lines >> answer.result >> answer.bytes >> answer.ms;
    lines.ignore(1);
    std::getline(lines, answer.text);
    return answer;
}

class WaylandRead : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string why = LabSession::CannotRun();
        if (!why.empty()) GTEST_SKIP() << why;
    }
};

TEST_F(WaylandRead, EachOwnerGivesItsTextOrARefusalAndTheAppKeepsItsFocus) {
    struct Case {
        const char* name;
        const char* selection;  // "primary" or "clipboard"
        const char* owner;      // the test owner's mode; null: the native app's own selection
        const char* result;     // as the probe names it
        std::size_t bytes;
        const char* textStart;
    };
    // A capture takes one byte past its 4 KB cap, to tell a longer text.
    const std::size_t kCapture = 4097;
    const Case cases[] = {
        {"primary, the app's selected word", "primary", nullptr, "read", 5, "after"},
        {"clipboard, the app's copied word", "clipboard", nullptr, "read", 5, "after"},
        {"primary, empty", "primary", "clear", "empty", 0, ""},
        {"clipboard, empty", "clipboard", "clear", "empty", 0, ""},
        {"primary, a picture only", "primary", "png", "no-text", 0, ""},
        {"clipboard, a picture only", "clipboard", "png", "no-text", 0, ""},
        {"primary, over the limit", "primary", "big:1000000", "read", kCapture, "word word"},
        {"clipboard, over the limit", "clipboard", "big:1000000", "read", kCapture, "word word"},
        {"primary, an owner that never sends", "primary", "silent", "no-answer", 0, ""},
        {"clipboard, an owner that never sends", "clipboard", "silent", "no-answer", 0, ""},
        {"primary, marked secret", "primary", "secret:hunter2", "secret", 0, ""},
        {"clipboard, marked secret", "clipboard", "secret:hunter2", "secret", 0, ""},
    };
    LabSession lab("sway");
    ASSERT_TRUE(lab.Start()) << lab.Error();
    ASSERT_TRUE(lab.StartNativeApp("looked after")) << lab.Error();
    int owners = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess owner;
        if (!c.owner) {
            ASSERT_TRUE(lab.AppDo(std::string(c.selection) == "primary" ? "select after" : "copy"))
                << lab.Error();
        } else {
            const std::string log = lab.RunDir() + "/owner" + std::to_string(++owners) + ".log";
            ASSERT_TRUE(lab.Spawn(
                owner,
                {LabSession::Built("tests/orvik-test-selection-owner"), c.selection, c.owner},
                log));
            ASSERT_TRUE(WaitForText(log, "ready", 10000)) << ReadAll(log);
        }
        const std::size_t mark = lab.AppLogLines();
        std::string output;
        ASSERT_EQ(
            lab.Run({LabSession::Built("tests/orvik-test-selection-probe"), c.selection}, &output),
            0)
            << output;
        const ProbeAnswer answer = ParseProbe(output);
        EXPECT_EQ(answer.result, c.result) << output;
        EXPECT_EQ(answer.bytes, c.bytes) << output;
        EXPECT_EQ(answer.text.substr(0, std::string(c.textStart).size()), c.textStart);
        // A silent owner costs the capture's wait, not a hang.
        EXPECT_LT(answer.ms, 1000.0) << output;
        // Time for a focus change to show in the app's log.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(lab.AppLostFocusSince(mark)) << lab.AppLog();
        if (!c.owner) {
            EXPECT_EQ(lab.AppSelection(), "after") << lab.AppLog();
            std::string primary;
            lab.Run({"timeout", "5", "wl-paste", "--primary", "--no-newline"}, &primary);
            EXPECT_EQ(primary, "after");
        }
    }
}

TEST_F(WaylandRead, TheWaylandPlatformIsPickedWhereACompositorAnswers) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;  // through env(1)
        const char* platform;
    };
    const Case cases[] = {
        {"in the session", {}, "wayland"},
        {"no WAYLAND_DISPLAY", {"-u", "WAYLAND_DISPLAY"}, "x11"},
        {"an empty WAYLAND_DISPLAY", {"WAYLAND_DISPLAY="}, "x11"},
        {"a compositor that is not there", {"WAYLAND_DISPLAY=wayland-gone"}, "x11"},
    };
    LabSession lab("sway");
    ASSERT_TRUE(lab.Start()) << lab.Error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> command = {"env"};
        command.insert(command.end(), c.environment.begin(), c.environment.end());
        command.push_back(LabSession::Built("tests/orvik-test-selection-probe"));
        command.push_back("platform");
        std::string output;
        ASSERT_EQ(lab.Run(command, &output), 0) << output;
        EXPECT_EQ(output, std::string(c.platform) + "\n");
    }
}

bool WaitForPage(LabSession& lab, const std::string& address) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(10000);
    for (;;) {
        for (const std::string& page : lab.Pages())
            if (page == address) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Clipboard monitoring hears a Wayland program's copy through data-control (Xwayland's own
// clipboard events come only while an X11 window has the focus) and reads it the same way.
TEST_F(WaylandRead, TheRunningProgramTranslatesAWaylandProgramsCopyWhenItWatches) {
    LabSession lab("sway");
    ASSERT_TRUE(lab.Start()) << lab.Error();
    ASSERT_TRUE(lab.StartNativeApp("looked after")) << lab.Error();
    ASSERT_TRUE(lab.StartOrvik("MonitorClipboard=1\n")) << lab.Error();
    // Past the program's quiet time after start-up.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    const std::size_t mark = lab.AppLogLines();
    ASSERT_TRUE(lab.AppDo("select looked")) << lab.Error();
    ASSERT_TRUE(lab.AppDo("copy")) << lab.Error();
    EXPECT_TRUE(WaitForPage(lab, "looked")) << lab.Trace();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(lab.AppLostFocusSince(mark)) << lab.AppLog();
    EXPECT_EQ(lab.AppSelection(), "looked") << lab.AppLog();
}

}  // namespace
