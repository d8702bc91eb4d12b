// SPDX-License-Identifier: GPL-3.0-or-later
// The settings as the real orvik keeps them under Xvfb, seen from outside: the config file left
// alone when it is not one the program wrote and never half written, the online switch as the
// settings dialog shows it and what a local service then receives, and where the window opens.
// Keys and clicks go through the X server with xdotool; window places are read back with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace {

std::string EnvOr(const char* name, const char* fallback) {
    const char* value = getenv(name);
    return value && *value ? value : fallback;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool PollUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool Inside(const Rect& o) const {
        return x >= o.x && y >= o.y && x + width <= o.x + o.width && y + height <= o.y + o.height;
    }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

// One copy of the program in a home of its own, with its config file where the program keeps it.
class SettingsSession : public ::testing::Test {
  protected:
    void SetUp() override {
        orvik = EnvOr("ORVIK_BUILD_DIR", ".") + "/orvik";
        msg = EnvOr("ORVIK_BUILD_DIR", ".") + "/orvik-msg";
        if (access(orvik.c_str(), X_OK) != 0) GTEST_SKIP() << "the orvik program is not built";
        if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        char pattern[] = "/tmp/orvik-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
        for (const char* sub :
             {"/.config", "/.config/orvik", "/.local", "/.local/share", "/.cache", "/run"})
            mkdir((home + sub).c_str(), 0700);
        env = {{"HOME", home},
               {"XDG_CONFIG_HOME", home + "/.config"},
               {"XDG_DATA_HOME", home + "/.local/share"},
               {"XDG_CACHE_HOME", home + "/.cache"},
               {"XDG_RUNTIME_DIR", home + "/run"},
               {"ORVIK_TRACE", home + "/trace.txt"}};
    }

    void TearDown() override {
        // A copy started by a restart is no child of this test: it is asked to go.
        Msg({"exit"});
        if (program.Running() && !program.Wait(5000)) program.Stop();
        PollUntil([&] { return access(SocketPath().c_str(), F_OK) != 0; }, 5000);
        for (auto& helper : helpers) helper->Stop();
        if (!home.empty() && !getenv("ORVIK_KEEP_TEST_HOME")) RunToEnd({"rm", "-rf", home});
    }

    std::string ConfigPath() const { return home + "/.config/orvik/orvik.conf"; }
    std::string SocketPath() const { return home + "/run/orvik.remote"; }
    std::string Errors() const { return ReadFile(home + "/orvik.err"); }

    // Starts the program (its window shown unless told -quiet) and waits until it answers.
    bool StartOrvik(const std::vector<std::string>& args = {}) {
        std::vector<std::string> command = {orvik};
        command.insert(command.end(), args.begin(), args.end());
        if (!program.Start(command, env, home + "/orvik.out", home + "/orvik.err")) return false;
        return WaitUntilUp();
    }
    bool WaitUntilUp() {
        return PollUntil(
            [&] { return Msg({"40007"}) == 0 && access(SocketPath().c_str(), F_OK) == 0; }, 30000);
    }
    void StopOrvik() {
        Msg({"exit"});
        if (!program.Wait(10000)) program.Stop();
        PollUntil([&] { return access(SocketPath().c_str(), F_OK) != 0; }, 5000);
    }

    int Msg(const std::vector<std::string>& args) {
        std::vector<std::string> command = {msg};
        command.insert(command.end(), args.begin(), args.end());
        return RunToEnd(command, env);
    }

    // The pages shown so far, from the program's page trace.
    bool PageShown(const std::string& address) const {
        return ReadFile(home + "/trace.txt").find("=== " + address + "\n") != std::string::npos;
    }

    // The first visible window whose name matches, or empty.
    std::string FindWindow(const std::string& name, int timeoutMs = 15000) {
        std::string found;
        PollUntil(
            [&] {
                found.clear();
                RunToEnd({"xdotool", "search", "--onlyvisible", "--name", name}, {}, &found, 5000);
                return !found.empty();
            },
            timeoutMs);
        return found.substr(0, found.find('\n'));
    }
    std::string MainWindow() { return FindWindow("^orvik$"); }

    Rect Geometry(const std::string& window) {
        std::string out;
        RunToEnd({"xdotool", "getwindowgeometry", "--shell", window}, {}, &out, 5000);
        Rect r;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X") r.x = value;
            if (key == "Y") r.y = value;
            if (key == "WIDTH") r.width = value;
            if (key == "HEIGHT") r.height = value;
        }
        return r;
    }
    Rect Screen() {
        std::string out;
        RunToEnd({"xdotool", "getdisplaygeometry"}, {}, &out, 5000);
        Rect r;
        std::istringstream(out) >> r.width >> r.height;
        return r;
    }
    // Waits until the window stands at the place (the window system moves it after the ask).
    bool WaitForPlace(const std::string& window, int x, int y) {
        return PollUntil(
            [&] {
                const Rect r = Geometry(window);
                return r.x == x && r.y == y;
            },
            10000);
    }

    void PointerTo(int x, int y) {
        RunToEnd({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
    }

    ChildProcess* Helper() {
        helpers.push_back(std::make_unique<ChildProcess>());
        return helpers.back().get();
    }

    std::string orvik, msg, home;
    Environment env;
    ChildProcess program;
    std::vector<std::unique_ptr<ChildProcess>> helpers;
};

}  // namespace

// A file the program did not write is refused with one message and never written: not a 2.2 MB
// file (no installation id is added to it), not a directory, not a FIFO. The program runs on
// with its defaults, and what would have written the file (a position the user chose, the end
// of the program) leaves it as it was.
TEST_F(SettingsSession, AConfigFileItDidNotWriteIsRefusedOnceAndLeftAsItIs) {
    std::string large = "ShortcutKey=Ctrl + Alt + Z\n";
    while (large.size() < 2200 * 1000)
        large += "; a line of a file far larger than any this program writes\n";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        mode_t type;
    };
    const Case cases[] = {
        {"2.2 MB", [&](const std::string& p) { std::ofstream(p, std::ios::binary) << large; },
         S_IFREG},
        {"a directory", [](const std::string& p) { mkdir(p.c_str(), 0700); }, S_IFDIR},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, S_IFIFO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunToEnd({"rm", "-rf", ConfigPath(), home + "/orvik.err", home + "/trace.txt"});
        c.make(ConfigPath());
        ASSERT_TRUE(StartOrvik()) << "orvik did not come up\n" << Errors();

        // Still a working program: a word handed over by a second start is shown.
        EXPECT_EQ(RunToEnd({orvik, "hello"}, env), 0);
        EXPECT_TRUE(PollUntil([&] { return PageShown("hello"); }, 15000));
        const std::string window = MainWindow();
        ASSERT_FALSE(window.empty());
        RunToEnd({"xdotool", "windowmove", window, "40", "50"});
        EXPECT_TRUE(WaitForPlace(window, 40, 50));
        Pause(1500);  // past the moment the position would be written
        StopOrvik();

        EXPECT_EQ(Count(Errors(), "orvik.conf is not a regular file of at most"), 1u) << Errors();
        struct stat after;
        ASSERT_EQ(lstat(ConfigPath().c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, c.type);
        if (c.type == S_IFREG) {
            const std::string now = ReadFile(ConfigPath());
            EXPECT_TRUE(now == large) << now.size() << " bytes, " << large.size() << " were there";
            EXPECT_EQ(now.find("UserId"), std::string::npos);
        }
        if (c.type == S_IFDIR) {
            EXPECT_EQ(RunToEnd({"rmdir", ConfigPath()}), 0) << "not empty";
        }
    }
}

// The program killed outright at any moment of its saving leaves the config file whole: the
// old one or the new one, never a part. Each move of the window writes it; the kill comes at
// random moments around those writes.
TEST_F(SettingsSession, AKillWhileSavingLeavesTheOldOrTheNewFileWhole) {
    // A large file (every line of it kept) makes each write long enough to be caught.
    std::string comments;
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer reading a file this large takes minutes: a smaller one still makes
    // every write take a while there.
    constexpr std::size_t kCommentBytes = 60 * 1000;
#else
    constexpr std::size_t kCommentBytes = 900 * 1000;
#endif
    while (comments.size() < kCommentBytes)
        comments += "; a comment of the user's, kept as it is by every save\n";
    std::ofstream(ConfigPath(), std::ios::binary) << comments << "MouseGestures=0\n";
    std::mt19937 random(19);
    int writes = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string before = ReadFile(ConfigPath());
        ASSERT_TRUE(StartOrvik()) << Errors();
        const std::string window = MainWindow();
        ASSERT_FALSE(window.empty());
        for (int step = 0; step < 3; ++step) {
            RunToEnd({"xdotool", "windowmove", window, std::to_string(30 + 40 * step + round),
                      std::to_string(20 + 30 * step)});
            Pause(250 + static_cast<int>(random() % 400));
        }
        ASSERT_EQ(kill(program.Pid(), SIGKILL), 0);
        program.Wait(10000);

        const std::string after = ReadFile(ConfigPath());
        if (after != before) ++writes;
        // Whole: every line of the user's still there, then complete entries to the last byte.
        ASSERT_EQ(after.compare(0, comments.size(), comments), 0) << "the file lost its start";
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), '\n');
        std::istringstream rest(after.substr(comments.size()));
        std::string line;
        while (std::getline(rest, line)) {
            EXPECT_NE(line.find('='), std::string::npos) << line;
        }
        EXPECT_NE(after.find("MouseGestures=0\n"), std::string::npos);
        EXPECT_NE(after.find("UserId="), std::string::npos);
        // The next start reads it as it is.
        ASSERT_TRUE(StartOrvik()) << Errors();
        EXPECT_EQ(Errors().find("config file"), std::string::npos) << Errors();
        StopOrvik();
    }
    // The moves were written: the kills fell among real saves.
    EXPECT_GT(writes, 0);
    EXPECT_NE(ReadFile(ConfigPath()).find("posx="), std::string::npos);
}

// The shortcut shows its translation next to the pointer, wholly on the screen, wherever the
// pointer is; once the user has moved the window it stays where they put it, also after a restart.
TEST_F(SettingsSession, TheShortcutOpensNextToThePointerUntilTheUserMovesTheWindow) {
    if (!OnPath("zenity")) GTEST_SKIP() << "zenity is not installed";
    ASSERT_TRUE(StartOrvik({"-quiet"})) << Errors();
    ASSERT_TRUE(
        Helper()->Start({"zenity", "--entry", "--title=orvik-e2e-place", "--entry-text=hello"}));
    const std::string entry = FindWindow("orvik-e2e-place");
    ASSERT_FALSE(entry.empty());
    Pause(300);
    size_t presses = 0;
    // The word selected in the entry, the pointer where given, the shortcut pressed.
    const auto press = [&](int x, int y) {
        RunToEnd({"xdotool", "windowfocus", "--sync", entry});
        RunToEnd({"xdotool", "key", "ctrl+a"});
        PointerTo(x, y);
        RunToEnd({"xdotool", "key", "ctrl+alt+z"});
        ++presses;
        return PollUntil(
            [&] { return Count(ReadFile(home + "/trace.txt"), "=== hello\n") >= presses; }, 15000);
    };
    const Rect screen = Screen();
    ASSERT_GT(screen.width, 0);
    const struct {
        const char* name;
        int x, y;
    } pointers[] = {
        {"middle", screen.width / 2, screen.height / 2},
        {"top left corner", 5, 5},
        {"bottom right corner", screen.width - 5, screen.height - 5},
    };
    std::string window;
    for (const auto& p : pointers) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(press(p.x, p.y));
        window = MainWindow();
        ASSERT_FALSE(window.empty());
        Rect r;
        // Shown, then in its place.
        EXPECT_TRUE(PollUntil(
            [&] {
                r = Geometry(window);
                const int dx = std::max({r.x - p.x, p.x - (r.x + r.width), 0});
                const int dy = std::max({r.y - p.y, p.y - (r.y + r.height), 0});
                return r.Inside(screen) && !r.Contains(p.x, p.y) && dx <= 200 && dy <= 200;
            },
            5000))
            << r << " for the pointer at " << p.x << "," << p.y << " on " << screen;
    }

    // The user moves the window (as a window manager or a drag does): it stays there.
    RunToEnd({"xdotool", "windowmove", window, "60", "70"});
    ASSERT_TRUE(WaitForPlace(window, 60, 70));
    Pause(1000);
    ASSERT_TRUE(press(screen.width / 2, screen.height / 2));
    Pause(500);
    EXPECT_EQ(Geometry(window).x, 60);
    EXPECT_EQ(Geometry(window).y, 70);

    // A new copy of the program (as after a change of settings) puts it there again.
    ASSERT_EQ(Msg({"restart"}), 0);
    ASSERT_TRUE(PollUntil([&] { return !program.Running(); }, 15000));
    ASSERT_TRUE(WaitUntilUp()) << Errors();
    window = MainWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(WaitForPlace(window, 60, 70)) << Geometry(window);
    const size_t before = presses;
    ASSERT_TRUE(press(screen.width - 5, 5));
    EXPECT_GT(presses, before);
    Pause(500);
    EXPECT_EQ(Geometry(window).x, 60);
    EXPECT_EQ(Geometry(window).y, 70);
}

// A service host named in the config file turns the service on; the choice the settings dialog
// saves when its box is unticked turns it off, and a local service then hears nothing more.
TEST_F(SettingsSession, ANamedHostIsUsedUntilTheUserSwitchesTheServiceOff) {
    if (!OnPath("python3")) GTEST_SKIP() << "python3 is not installed";
    const std::string log = home + "/service.log";
    const std::string port = Helper()->StartAndReadFirstLine(
        {"python3", EnvOr("ORVIK_SOURCE_DIR", ".") + "/tests/online/xmlrpc_service.py", "--answer",
         "false", "--log", log});
    ASSERT_FALSE(port.empty());
    std::ofstream(ConfigPath()) << "ServiceHost=127.0.0.1:" << port << "\n";
    ASSERT_TRUE(StartOrvik({"-quiet"})) << Errors();
    EXPECT_TRUE(PollUntil(
        [&] { return ReadFile(log).find("check_for_update") != std::string::npos; }, 15000));
    // A word the dictionary lacks is reported.
    EXPECT_EQ(RunToEnd({orvik, "qwzzxq"}, env), 0);
    EXPECT_TRUE(
        PollUntil([&] { return ReadFile(log).find("qwzzxq") != std::string::npos; }, 15000));
    StopOrvik();

    // What the dialog writes when the box is unticked and saved.
    std::ofstream(ConfigPath(), std::ios::app) << "OnlineService=0\n";
    const std::string heard = ReadFile(log);
    ASSERT_TRUE(StartOrvik({"-quiet"})) << Errors();
    EXPECT_EQ(RunToEnd({orvik, "qwzzxy"}, env), 0);
    EXPECT_TRUE(PollUntil([&] { return PageShown("qwzzxy"); }, 15000));
    Pause(3000);
    EXPECT_EQ(ReadFile(log), heard);
}
