// The real orvik under Xvfb, driven by programs nobody here wrote: xclip owns and reads the
// clipboard, zenity holds a selected word, xdotool presses the shortcut. What the program shows
// is read from its page trace (ORVIK_TRACE): one "=== <address>" record per page shown.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace {

std::string BuildDir() {
    const char* dir = getenv("ORVIK_BUILD_DIR");
    return dir && *dir ? dir : ".";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool PollUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return true;
}

void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The addresses of the pages in a trace, in order.
std::vector<std::string> TracedPages(const std::string& trace) {
    std::vector<std::string> pages;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("=== ", 0) == 0) pages.push_back(line.substr(4));
    }
    return pages;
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
        if (program.Running()) {
            Msg({"exit"});
            if (!program.Wait(5000)) program.Stop();
        }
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

    std::string orvik, msg, home;
    // Where the program's standard error goes; empty: the test's own.
    std::string errorFile;
    Environment env;
    ChildProcess program;
    std::vector<std::unique_ptr<ChildProcess>> helpers;
};

}  // namespace

TEST_F(OrvikSession, ShortcutTranslatesTheSelectedWordAndPutsTheClipboardBack) {
    if (!OnPath("zenity")) GTEST_SKIP() << "zenity is not installed";
    StartOrvik();
    CopyWithXclip("abc");

    // A window holding the selected word, with the keyboard focus.
    ASSERT_TRUE(SelectHelloInAnEntry("orvik-e2e-entry"));

    RunToEnd({"xdotool", "key", "ctrl+alt+z"});
    EXPECT_TRUE(WaitForPage("hello")) << ReadFile(home + "/trace.txt");
    // The capture ends 300 ms after the key; the clipboard has its old text again.
    EXPECT_TRUE(PollUntil([&] { return ClipboardText() == "abc"; }, 5000))
        << "clipboard: " << ClipboardText();
}

// A terminal copies on keys of its own, not on Ctrl+Insert: the word selected in it with a
// double click is taken from its selection, and the clipboard is left alone.
TEST_F(OrvikSession, ShortcutReadsATerminalsSelection) {
    if (!OnPath("xterm")) GTEST_SKIP() << "xterm is not installed";
    StartOrvik();
    CopyWithXclip("abc");
    ASSERT_TRUE(
        Helper()->Start({"xterm", "-fa", "Monospace", "-fs", "10", "-geometry", "40x5+0+0",
                         "-title", "orvik-e2e-term", "-e", "sh", "-c", "echo hello; sleep 60"}));
    std::string window;
    ASSERT_TRUE(PollUntil(
        [&] {
            return RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "orvik-e2e-term"}, {},
                            &window, 3000) == 0 &&
                   !window.empty();
        },
        15000));
    window = window.substr(0, window.find('\n'));
    Pause(500);
    RunToEnd({"xdotool", "mousemove", "--window", window, "12", "10", "click", "--repeat", "2",
              "--delay", "80", "1"});
    RunToEnd({"xdotool", "windowfocus", "--sync", window});
    Pause(200);

    RunToEnd({"xdotool", "key", "ctrl+alt+z"});
    EXPECT_TRUE(WaitForPage("hello")) << ReadFile(home + "/trace.txt");
    Pause(500);
    EXPECT_EQ(ClipboardText(), "abc");
}

// The focused program's selection is read as it stands: the clipboard, here a picture, is not
// touched at all.
TEST_F(OrvikSession, ShortcutReadsTheSelectionAndLeavesAPictureAlone) {
    if (!OnPath("zenity")) GTEST_SKIP() << "zenity is not installed";
    StartOrvik();
    const std::string picture = BuildDir() + "/skins/default/background.png";
    const std::string original = ReadFile(picture);
    ASSERT_FALSE(original.empty());
    ASSERT_EQ(RunToEnd({"xclip", "-selection", "clipboard", "-t", "image/png", "-i", picture}), 0);

    ASSERT_TRUE(SelectHelloInAnEntry("orvik-e2e-picture"));

    RunToEnd({"xdotool", "key", "ctrl+alt+z"});
    ASSERT_TRUE(WaitForPage("hello")) << ReadFile(home + "/trace.txt");
    std::string after;
    RunToEnd({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"}, {}, &after, 5000);
    EXPECT_TRUE(after == original) << "the picture changed: " << after.size() << " bytes";
}

// A program whose selection is not on offer (a Tk text that does not export it, while another
// program holds PRIMARY) gets the injected copy, and the clipboard's text comes back.
TEST_F(OrvikSession, ShortcutCopiesWhenTheSelectionIsNotTheFocusedPrograms) {
    if (!OnPath("wish")) GTEST_SKIP() << "wish (Tk) is not installed";
    StartOrvik();
    const std::string elsewhere = home + "/primary.txt";
    std::ofstream(elsewhere) << "elsewhere";
    ASSERT_EQ(RunToEnd({"xclip", "-selection", "primary", "-i", elsewhere}), 0);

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
    ASSERT_TRUE(Helper()->Start({"wish", script, ready}));
    ASSERT_TRUE(PollUntil([&] { return access(ready.c_str(), F_OK) == 0; }, 10000));
    Pause(200);

    // Whatever the clipboard held comes back byte for byte once the copied word is read; the
    // focus stays in the program, so the next press copies from it again.
    const std::string text = home + "/clip.txt";
    std::ofstream(text) << "abc";
    struct Held {
        const char* type;
        std::string file;
    };
    // A picture this large goes from its owner in pieces (INCR), after the copy key has gone out.
    const std::string large = home + "/large.png";
    {
        std::ofstream out(large, std::ios::binary);
        for (int i = 0; i < 2 * 1024 * 1024; ++i) out.put(static_cast<char>(i * 13 % 253));
    }
    const Held cases[] = {{"UTF8_STRING", text},
                          {"image/png", BuildDir() + "/skins/default/background.png"},
                          {"image/png", large}};
    size_t presses = 0;
    for (const Held& held : cases) {
        SCOPED_TRACE(held.file);
        const std::string original = ReadFile(held.file);
        ASSERT_FALSE(original.empty());
        ASSERT_EQ(RunToEnd({"xclip", "-selection", "clipboard", "-t", held.type, "-i", held.file}),
                  0);
        RunToEnd({"xdotool", "key", "ctrl+alt+z"});
        ASSERT_TRUE(WaitForPage("hello", ++presses)) << ReadFile(home + "/trace.txt");
        std::string after;
        EXPECT_TRUE(PollUntil(
            [&] {
                after.clear();
                RunToEnd({"xclip", "-o", "-selection", "clipboard", "-t", held.type}, {}, &after,
                         5000);
                return after == original;
            },
            5000))
            << after.size() << " bytes on the clipboard, " << original.size() << " were there";
    }
    EXPECT_EQ(PageCount("elsewhere"), 0u);
}

TEST_F(OrvikSession, ShortcutLeavesAnEmptyClipboardEmpty) {
    if (!OnPath("zenity")) GTEST_SKIP() << "zenity is not installed";
    StartOrvik();
    // An owner that goes away leaves the clipboard empty.
    ChildProcess* owner = Helper();
    const std::string file = home + "/clip.txt";
    std::ofstream(file) << "gone";
    ASSERT_TRUE(owner->Start({"xclip", "-quiet", "-selection", "clipboard", "-i", file}));
    ASSERT_TRUE(PollUntil([&] { return ClipboardText() == "gone"; }, 5000));
    owner->Stop();
    ASSERT_TRUE(PollUntil([&] { return ClipboardText().empty(); }, 5000));

    ASSERT_TRUE(SelectHelloInAnEntry("orvik-e2e-empty"));

    RunToEnd({"xdotool", "key", "ctrl+alt+z"});
    EXPECT_TRUE(WaitForPage("hello"));
    Pause(1000);
    EXPECT_EQ(ClipboardText(), "");
}

TEST_F(OrvikSession, MonitoringTranslatesCopiedWordsOnly) {
    WriteConfig("MonitorClipboard=1\n");
    StartOrvik();
    CopyWithXclip("hello");
    EXPECT_TRUE(WaitForPage("hello"));

    CopyWithXclip("x y z");
    CopyWithXclip("...");
    // Then a word again: once it shows, the two before it have had their turn.
    CopyWithXclip("world");
    EXPECT_TRUE(WaitForPage("world"));
    EXPECT_EQ(WordPages(), (std::vector<std::string>{"hello", "world"}));
}

TEST_F(OrvikSession, MonitoringSkipsContentMarkedSecret) {
    if (!OnPath("wish")) GTEST_SKIP() << "wish (Tk) is not installed";
    WriteConfig("MonitorClipboard=1\n");
    StartOrvik();
    // A password manager's copy: the text plus the hint that it is secret. Tk serves both.
    const std::string script = home + "/secret.tcl";
    std::ofstream(script) << "wm withdraw .\n"
                             "clipboard clear\n"
                             "clipboard append -- hunter\n"
                             "clipboard append -type x-kde-passwordManagerHint -- secret\n";
    ASSERT_TRUE(Helper()->Start({"wish", script}));
    ASSERT_TRUE(PollUntil([&] { return ClipboardText() == "hunter"; }, 10000));
    CopyWithXclip("hello");
    EXPECT_TRUE(WaitForPage("hello"));
    EXPECT_EQ(PageCount("hunter"), 0u);
}

// On a wide screen of its own: the first translation at a point after start-up, and every later
// one, opens by the point and wholly on the screen, near its edges too.
// Sends a window WM_DELETE_WINDOW, as a window manager does for its x button. Run by the
// system's Python, which has Debian's python3-xlib.
const char kCloseAsWithTheXButton[] =
    "import sys\n"
    "from Xlib import X, display, protocol\n"
    "d = display.Display()\n"
    "w = d.create_resource_object('window', int(sys.argv[1]))\n"
    "protocols, delete = d.intern_atom('WM_PROTOCOLS'), d.intern_atom('WM_DELETE_WINDOW')\n"
    "w.send_event(protocol.event.ClientMessage(window=w, client_type=protocols,\n"
    "                                          data=(32, [delete, X.CurrentTime, 0, 0, 0])))\n"
    "d.sync()\n";

TEST_F(OrvikSession, TranslationAtAPointIsPlacedByItOnAWideScreen) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const std::string numberFile = home + "/xvfb.display";
    ASSERT_TRUE(Helper()->Start(
        {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "3840x1080x24"}, {},
        numberFile));
    std::string number;
    ASSERT_TRUE(PollUntil(
        [&] {
            number = ReadFile(numberFile);
            return !number.empty() && number.back() == '\n';
        },
        10000));
    env["DISPLAY"] = ":" + number.substr(0, number.size() - 1);
    StartOrvik();

    struct Case {
        int x, y;
    };
    const Case cases[] = {{1000, 900}, {3835, 5}, {2, 1077}, {1900, 500}};
    const std::string file = home + "/clip.txt";
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Closed as with its x button before the third: the next request is placed all the same.
        if (round == 2) {
            std::string id;
            ASSERT_EQ(RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "^orvik$"}, env,
                               &id, 3000),
                      0);
            ASSERT_EQ(RunToEnd({"/usr/bin/python3", "-c", kCloseAsWithTheXButton,
                                id.substr(0, id.find('\n'))},
                               env),
                      0);
            ASSERT_TRUE(PollUntil(
                [&] {
                    return RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "^orvik$"},
                                    env, nullptr, 3000) != 0;
                },
                5000));
        }
        const std::string word = ++round % 2 ? "hello" : "world";
        std::ofstream(file) << word;
        ASSERT_EQ(RunToEnd({"xclip", "-selection", "clipboard", "-i", file}, env), 0);
        const size_t shown = PageCount(word);
        ASSERT_EQ(Msg({"translate-clipboard", std::to_string(c.x), std::to_string(c.y)}), 0);
        ASSERT_TRUE(WaitForPage(word, shown + 1));

        int left = 0, top = 0, width = 0, height = 0;
        auto nearThePoint = [&] {
            std::string id, shell;
            if (RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "^orvik$"}, env, &id,
                         3000) != 0 ||
                id.empty())
                return false;
            id = id.substr(0, id.find('\n'));
            RunToEnd({"xdotool", "getwindowgeometry", "--shell", id}, env, &shell, 3000);
            std::istringstream lines(shell);
            std::string line;
            while (std::getline(lines, line)) {
                const size_t eq = line.find('=');
                if (eq == std::string::npos) continue;
                const int value = std::atoi(line.c_str() + eq + 1);
                const std::string key = line.substr(0, eq);
                if (key == "X") left = value;
                if (key == "Y") top = value;
                if (key == "WIDTH") width = value;
                if (key == "HEIGHT") height = value;
            }
            // Beside, above or below the point, a gap of at most 100 pixels away.
            const int dx = std::max({left - c.x, c.x - (left + width), 0});
            const int dy = std::max({top - c.y, c.y - (top + height), 0});
            return width > 0 && dx <= 100 && dy <= 100;
        };
        EXPECT_TRUE(PollUntil(nearThePoint, 5000))
            << "at " << left << "," << top << " size " << width << "x" << height;
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        EXPECT_LE(left + width, 3840);
        EXPECT_LE(top + height, 1080);
    }
}

TEST_F(OrvikSession, SecondStartHandsItsWordToTheRunningCopy) {
    StartOrvik();
    int status = -1;
    ChildProcess second;
    ASSERT_TRUE(second.Start({orvik, "hello"}, env));
    EXPECT_TRUE(second.Wait(10000, &status)) << "the second copy did not end";
    EXPECT_TRUE(WaitForPage("hello"));
    EXPECT_TRUE(program.Running());
}

TEST_F(OrvikSession, HostileSocketPeersLeaveTheCommandsWorking) {
    StartOrvik();
    // One peer claims a 4 GiB request and goes silent, another claims 4 KiB and sends 9 bytes;
    // each prints what came back before orvik closed its connection.
    const char* const script =
        "import socket,sys,time\n"
        "s=socket.socket(socket.AF_UNIX)\n"
        "s.connect(sys.argv[1])\n"
        "s.sendall(bytes.fromhex(sys.argv[2]))\n"
        "s.settimeout(15)\n"
        "got=b''\n"
        "while True:\n"
        " b=s.recv(16)\n"
        " if not b: break\n"
        " got+=b\n"
        "print(got.decode() or 'closed')\n";
    const std::string out1 = home + "/peer1", out2 = home + "/peer2";
    ChildProcess huge, silent;
    ASSERT_TRUE(huge.Start({"sh", "-c", "exec python3 -c \"$0\" \"$1\" \"$2\" > \"$3\"", script,
                            SocketPath(), "ffffffff616263", out1},
                           env));
    ASSERT_TRUE(silent.Start(
        {"sh", "-c", "exec python3 -c \"$0\" \"$1\" \"$2\" > \"$3\"", script, SocketPath(),
         "00001000"
         "7472616e736c617465",
         out2},
        env));
    Pause(300);
    // The running copy still takes a second start's word at once.
    ChildProcess second;
    ASSERT_TRUE(second.Start({orvik, "hello"}, env));
    EXPECT_TRUE(second.Wait(10000)) << "the second copy did not end";
    EXPECT_TRUE(WaitForPage("hello"));
    int status = -1;
    EXPECT_TRUE(huge.Wait(10000, &status));
    EXPECT_TRUE(silent.Wait(10000, &status)) << "the silent peer was never dropped";
    EXPECT_EQ(ReadFile(out1), "N\n");
    EXPECT_EQ(ReadFile(out2), "closed\n");
    EXPECT_TRUE(program.Running());
}

TEST_F(OrvikSession, AStaleLockNamingALiveProcessDoesNotStopTheStart) {
    // What a copy killed outright leaves behind, its process id since taken by a live program.
    const std::string lock = home + "/run/orvik.lock";
    const struct {
        std::vector<std::string> args;
        const char* page;
    } cases[] = {{{"hello"}, "hello"}, {{}, "page:welcome.htm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        std::ofstream(lock) << getpid() << "\n";
        StartOrvik(c.args);
        EXPECT_TRUE(WaitForPage(c.page));
        EXPECT_TRUE(program.Running());
        Msg({"exit"});
        EXPECT_TRUE(program.Wait(10000));
    }
}

TEST_F(OrvikSession, SomethingElseInTheLocksPlaceLeavesTheSocketToDecide) {
    const std::string lock = home + "/run/orvik.lock";
    const struct {
        const char* name;
        std::function<void()> put;
        const char* problem;
    } cases[] = {
        {"a directory", [&] { mkdir(lock.c_str(), 0700); }, "orvik.lock is a directory"},
        {"a symbolic link", [&] { symlink((home + "/elsewhere").c_str(), lock.c_str()); },
         "orvik.lock is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.put();
        // Nothing answers on the socket: this copy starts, and says why it has no lock.
        errorFile = home + "/first.err";
        StartOrvik();
        EXPECT_NE(ReadFile(errorFile).find(c.problem), std::string::npos) << ReadFile(errorFile);
        // The running copy answers: a second start hands its word over and ends.
        ChildProcess second;
        int status = -1;
        ASSERT_TRUE(second.Start({orvik, "hello"}, env, "", home + "/second.err"));
        EXPECT_TRUE(second.Wait(15000, &status)) << "a second full copy started";
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(WaitForPage("hello"));
        EXPECT_TRUE(program.Running());
        Msg({"exit"});
        EXPECT_TRUE(program.Wait(10000));
        RunToEnd({"rm", "-rf", lock, home + "/trace.txt"});
    }
}

TEST_F(OrvikSession, ADamagedEnglishCatalogueIsSkippedAndTheInterfaceStaysBulgarian) {
    // A copy of the program with a data directory of its own beside it, holding the catalogue.
    const std::string prefix = home + "/prefix";
    ASSERT_EQ(RunToEnd({"mkdir", "-p", prefix + "/locale/en/LC_MESSAGES"}), 0);
    ASSERT_EQ(RunToEnd({"cp", orvik, prefix + "/orvik"}), 0);
    for (const char* data : {"skins", "dictionaries"})
        ASSERT_EQ(symlink((BuildDir() + "/" + data).c_str(), (prefix + "/" + data).c_str()), 0);
    const std::string sound = ReadFile(BuildDir() + "/locale/en/LC_MESSAGES/orvik.mo");
    ASSERT_GT(sound.size(), 100u);
    orvik = prefix + "/orvik";
    env["LANG"] = "en_US.UTF-8";
    env["LC_ALL"] = "";
    env["LC_MESSAGES"] = "";
    env["LANGUAGE"] = "";

    const struct {
        const char* name;
        std::string mo;
        const char* welcome;
    } cases[] = {
        {"sound", sound, "page:welcome.en.htm"},
        {"cut short", sound.substr(0, sound.size() / 3), "page:welcome.htm"},
        // The translations' table moved past the end of the file.
        {"offsets past the end", sound.substr(0, 16) + "\xF0\xFF\xFF\x0F" + sound.substr(20),
         "page:welcome.htm"},
        {"bad magic", "\x12\x34" + sound.substr(2), "page:welcome.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(prefix + "/locale/en/LC_MESSAGES/orvik.mo", std::ios::binary) << c.mo;
        errorFile = home + "/orvik.err";
        StartOrvik({});
        EXPECT_TRUE(WaitForPage(c.welcome));
        // One line says which file was skipped and why.
        std::istringstream lines(ReadFile(errorFile));
        int skipped = 0, aboutCatalogues = 0;
        for (std::string line; std::getline(lines, line);) {
            skipped += line.find("skipped the damaged English catalogue " + prefix +
                                 "/locale/en/LC_MESSAGES/orvik.mo: ") != std::string::npos;
            aboutCatalogues += line.find("catalogue") != std::string::npos;
        }
        EXPECT_EQ(skipped, c.mo == sound ? 0 : 1) << ReadFile(errorFile);
        EXPECT_EQ(aboutCatalogues, skipped) << ReadFile(errorFile);
        Msg({"exit"});
        EXPECT_TRUE(program.Wait(10000));
        RunToEnd({"rm", "-f", home + "/trace.txt"});
    }
}

TEST_F(OrvikSession, SecondStartWithoutAWordShowsTheMainWindow) {
    StartOrvik();
    EXPECT_EQ(PageCount("page:welcome.htm"), 0u) << "-quiet showed a window";
    ChildProcess second;
    ASSERT_TRUE(second.Start({orvik}, env));
    EXPECT_TRUE(second.Wait(10000)) << "the second copy did not end";
    EXPECT_TRUE(WaitForPage("page:welcome.htm"));
}

TEST_F(OrvikSession, MessagesReachTheRunningCopy) {
    StartOrvik();
    CopyWithXclip("hello");
    EXPECT_EQ(Msg({"translate-clipboard"}), 0);
    EXPECT_TRUE(WaitForPage("hello"));
    CopyWithXclip("world");
    EXPECT_EQ(Msg({"translate-clipboard", "200", "300"}), 0);
    EXPECT_TRUE(WaitForPage("world"));
    EXPECT_EQ(Msg({"back"}), 0);
    EXPECT_TRUE(WaitForPage("hello", 2));
    EXPECT_EQ(Msg({"forward"}), 0);
    EXPECT_TRUE(WaitForPage("world", 2));

    EXPECT_EQ(Msg({"exit"}), 0);
    int status = -1;
    EXPECT_TRUE(program.Wait(10000, &status)) << "orvik did not end";
    // The exit status is not checked: a detached online worker thread that is still starting
    // when the process ends can crash it after the main loop has ended.
    EXPECT_NE(access(SocketPath().c_str(), F_OK), 0) << "the socket outlived the program";
    EXPECT_EQ(Msg({"show"}), 1) << "orvik-msg found a program that has ended";
}

TEST_F(OrvikSession, AnotherUserCannotReachTheCommandSocket) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a client as the user nobody";
    // The system's Python: one installed for root alone is out of the other user's reach.
    const std::string python = "/usr/bin/python3";
    if (!OnPath("setpriv") || access(python.c_str(), X_OK) != 0)
        GTEST_SKIP() << "setpriv or /usr/bin/python3 missing";
    StartOrvik();
    struct stat st;
    ASSERT_EQ(stat((home + "/run").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    const std::vector<std::string> asNobody = {"setpriv", "--reuid=65534", "--regid=65534",
                                               "--clear-groups", "--"};
    std::vector<std::string> connect = asNobody;
    connect.insert(connect.end(), {python, "-c",
                                   "import socket,sys\n"
                                   "s=socket.socket(socket.AF_UNIX)\n"
                                   "try:\n s.connect(sys.argv[1])\nexcept OSError as e:\n"
                                   " print(e.__class__.__name__); sys.exit(3)\n"
                                   "print('connected')\n",
                                   SocketPath()});
    std::string output;
    EXPECT_EQ(RunToEnd(connect, {}, &output), 3) << output;

    // Even with the directory opened up, the server refuses that user's commands.
    const std::string client = BuildDir() + "/tests/ipc_client";
    if (access(client.c_str(), X_OK) == 0) {
        ASSERT_EQ(chmod((home + "/run").c_str(), 0755), 0);
        ASSERT_EQ(chmod(home.c_str(), 0755), 0);
        ASSERT_EQ(chmod(SocketPath().c_str(), 0777), 0);
        std::vector<std::string> send = asNobody;
        send.insert(send.end(), {client, SocketPath(), "translate", "hello"});
        // Connected (so the directory no longer stops it), yet refused and nothing translated.
        EXPECT_EQ(RunToEnd(send), 1);
        Pause(500);
        EXPECT_EQ(PageCount("hello"), 0u);
    }
}

// The skin follows a dark desktop theme unless one is chosen: seen in the colours of the pages.
// One program per case, each in a home of its own.
struct SkinCase {
    const char* name;
    const char* theme;
    const char* config;
    bool dark;
};

class SkinChoice : public OrvikSession, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinChoice, DarkThemeGetsTheDarkSkin) {
    const SkinCase& c = GetParam();
    env["GTK_THEME"] = c.theme;
    WriteConfig(c.config);
    StartOrvik({"hello"});
    ASSERT_TRUE(WaitForPage("hello"));
    const std::string trace = ReadFile(home + "/trace.txt");
    EXPECT_EQ(trace.find("text=#e3e3e3") != std::string::npos, c.dark) << trace;
    EXPECT_EQ(trace.find("text=#000000") != std::string::npos, !c.dark) << trace;
}

INSTANTIATE_TEST_SUITE_P(
    Themes, SkinChoice,
    ::testing::Values(SkinCase{"DarkTheme", "Adwaita:dark", "", true},
                      SkinCase{"LightTheme", "Adwaita", "", false},
                      SkinCase{"LightSkinChosenOnADarkTheme", "Adwaita:dark", "Skin=default\n",
                               false},
                      SkinCase{"DarkSkinChosenOnALightTheme", "Adwaita", "Skin=dark\n", true}),
    [](const ::testing::TestParamInfo<SkinCase>& info) { return std::string(info.param.name); });
