// SPDX-License-Identifier: GPL-3.0-or-later
// The real orvik under Xvfb, one running copy per test in a home directory of its own, and the
// programs nobody here wrote that the tests drive it with: xclip owns and reads the clipboard,
// zenity holds a selected word, xdotool presses keys. What the program shows is read from its
// page trace (ORVIK_TRACE): one "=== <address>" record per page shown.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

inline std::string BuildDir() {
    const char* dir = getenv("ORVIK_BUILD_DIR");
    return dir && *dir ? dir : ".";
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool PollUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return true;
}

inline void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The addresses of the pages in a trace, in order.
inline std::vector<std::string> TracedPages(const std::string& trace) {
    std::vector<std::string> pages;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("=== ", 0) == 0) pages.push_back(line.substr(4));
    }
    return pages;
}

// The HTML of the last page shown at the address, as the trace holds it; empty when none was.
inline std::string LastPageHtml(const std::string& trace, const std::string& address) {
    const std::string head = "=== " + address + "\n";
    const size_t start = trace.rfind(head);
    if (start == std::string::npos) return std::string();
    const size_t body = start + head.size();
    return trace.substr(body, trace.find("\n===\n", body) - body);
}

// One running copy of the program in a home directory of its own.
class OrvikSession : public ::testing::Test {
  protected:
    void SetUp() override {
        orvik = BuildDir() + "/orvik";
        msg = BuildDir() + "/orvik-msg";
        if (access(orvik.c_str(), X_OK) != 0) GTEST_SKIP() << "the orvik program is not built";
        if (access(msg.c_str(), X_OK) != 0) GTEST_SKIP() << "orvik-msg is not built";
        for (const char* tool : {"xclip", "xdotool"}) {
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        char pattern[] = "/tmp/orvik-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
        for (const char* sub : {"/.config", "/.local", "/.local/share", "/.cache", "/run"})
            mkdir((home + sub).c_str(), 0700);
        env = {{"HOME", home},
               {"XDG_CONFIG_HOME", home + "/.config"},
               {"XDG_DATA_HOME", home + "/.local/share"},
               {"XDG_CACHE_HOME", home + "/.cache"},
               {"XDG_RUNTIME_DIR", home + "/run"},
               {"ORVIK_TRACE", home + "/trace.txt"}};
    }

    void TearDown() override {
        // A copy started by a restart is no child of this test: it is asked to go all the same.
        if (!home.empty()) Msg({"exit"});
        if (program.Running() && !program.Wait(5000)) program.Stop();
        for (auto& helper : helpers) helper->Stop();
        if (!home.empty() && !getenv("ORVIK_KEEP_TEST_HOME")) RunToEnd({"rm", "-rf", home});
    }

    // The online service is pointed at a closed local port: a test never reaches outside.
    void WriteConfig(const std::string& lines) {
        std::ofstream(home + "/.config/orvik.conf") << "ServiceHost=127.0.0.1:9\n" << lines;
    }

    // Starts the program and waits until its resident window and its command socket are there.
    void StartOrvik(const std::vector<std::string>& args = {"-quiet"}) {
        if (access((home + "/.config/orvik.conf").c_str(), F_OK) != 0) WriteConfig("");
        std::vector<std::string> command = {orvik};
        command.insert(command.end(), args.begin(), args.end());
        ASSERT_TRUE(program.Start(command, env, home + "/orvik.out", errorFile));
        const bool ready = PollUntil(
            [&] { return Msg({"40007"}) == 0 && access(SocketPath().c_str(), F_OK) == 0; }, 20000);
        ASSERT_TRUE(ready) << "orvik did not come up";
        // Past the start-up quiet period of the clipboard watch.
        Pause(1200);
    }

    int Msg(const std::vector<std::string>& args) {
        std::vector<std::string> command = {msg};
        command.insert(command.end(), args.begin(), args.end());
        return RunToEnd(command, env);
    }

    std::string SocketPath() const { return home + "/run/orvik.remote"; }
    std::vector<std::string> Pages() const { return TracedPages(ReadFile(home + "/trace.txt")); }
    // The pages of translations, without the skin's own pages.
    std::vector<std::string> WordPages() const {
        std::vector<std::string> words;
        for (const std::string& page : Pages())
            if (page.rfind("page:", 0) != 0) words.push_back(page);
        return words;
    }
    size_t PageCount(const std::string& address) const {
        size_t count = 0;
        for (const std::string& page : Pages()) count += page == address;
        return count;
    }
    bool WaitForPage(const std::string& address, size_t count = 1, int timeoutMs = 10000) {
        return PollUntil([&] { return PageCount(address) >= count; }, timeoutMs);
    }

    // Puts text on the clipboard with xclip, which keeps serving it in the background.
    void CopyWithXclip(const std::string& text) {
        const std::string file = home + "/clip.txt";
        std::ofstream(file) << text;
        ASSERT_EQ(RunToEnd({"xclip", "-selection", "clipboard", "-i", file}), 0);
    }
    std::string ClipboardText() {
        std::string out;
        RunToEnd({"xclip", "-o", "-selection", "clipboard"}, {}, &out, 5000);
        return out;
    }

    ChildProcess* Helper() {
        helpers.push_back(std::make_unique<ChildProcess>());
        return helpers.back().get();
    }

    // A window's place on the screen.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // The shown main window's place, read once through xdotool, and its id when asked for;
    // false when it is not shown.
    bool ReadFrameArea(Area& area, std::string* frameId = nullptr) {
        std::string id;
        if (RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "^orvik$"}, env, &id, 3000) !=
                0 ||
            id.empty())
            return false;
        id = id.substr(0, id.find('\n'));
        if (frameId) *frameId = id;
        return ReadWindowArea(id, area);
    }
    // A window's place, read through xdotool; false when it has none.
    bool ReadWindowArea(const std::string& id, Area& area) {
        std::string shell;
        RunToEnd({"xdotool", "getwindowgeometry", "--shell", id}, env, &shell, 3000);
        std::istringstream lines(shell);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const int value = std::atoi(line.c_str() + eq + 1);
            const std::string key = line.substr(0, eq);
            if (key == "X") area.x = value;
            if (key == "Y") area.y = value;
            if (key == "WIDTH") area.width = value;
            if (key == "HEIGHT") area.height = value;
        }
        return area.width > 0;
    }

    // A zenity entry with the title holding "hello", all of it selected and with the keyboard
    // focus, as a user leaves a word before pressing the shortcut. False when it did not appear.
    bool SelectHelloInAnEntry(const std::string& title) {
        if (!Helper()->Start({"zenity", "--entry", "--title=" + title, "--entry-text=hello"}))
            return false;
        std::string window;
        const bool shown = PollUntil(
            [&] {
                return RunToEnd({"xdotool", "search", "--onlyvisible", "--name", title}, {},
                                &window, 3000) == 0 &&
                       !window.empty();
            },
            15000);
        if (!shown) return false;
        window = window.substr(0, window.find('\n'));
        Pause(300);
        RunToEnd({"xdotool", "windowfocus", "--sync", window});
        RunToEnd({"xdotool", "key", "--window", window, "ctrl+a"});
        return true;
    }

    // A Tk text field holding "hello world" with "hello" selected and the keyboard focus, which
    // keeps its selection to itself (no PRIMARY) and copies on Ctrl+Insert: the shortcut has to
    // copy the word. The focus stays there, so each press copies from it again.
    bool HoldHelloUnexported() {
        const std::string script = home + "/unexported.tcl";
        const std::string ready = home + "/ready";
        std::ofstream(script) << "event add <<Copy>> <Control-Key-Insert>\n"
                                 "wm geometry . 300x80+0+0\n"
                                 "text .t -width 30 -height 2 -exportselection 0\n"
                                 "pack .t\n"
                                 ".t insert end \"hello world\"\n"
                                 ".t tag add sel 1.0 1.5\n"
                                 "update\n"
                                 "focus -force .t\n"
                                 "update\n"
                                 "close [open [lindex $argv 0] w]\n";
        if (!Helper()->Start({"wish", script, ready})) return false;
        if (!PollUntil([&] { return access(ready.c_str(), F_OK) == 0; }, 10000)) return false;
        Pause(200);
        return true;
    }

    std::string orvik, msg, home;
    // Where the program's stderr goes; empty to leave it with the test's own.
    std::string errorFile;
    Environment env;
    ChildProcess program;
    std::vector<std::unique_ptr<ChildProcess>> helpers;
};
