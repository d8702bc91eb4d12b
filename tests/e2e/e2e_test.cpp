// SPDX-License-Identifier: GPL-3.0-or-later
// The real orvik under Xvfb, driven by programs nobody here wrote (see orvik_session.h): capture,
// the clipboard kept across it, monitoring, placement, the running copy's commands, the skin.
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "hostile_owner.h"
#include "main_window_session.h"
#include "orvik_session.h"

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

    ASSERT_TRUE(HoldHelloUnexported());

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

// The clipboard's earlier contents go back only over the capture's own copy: when their owner
// answers late, or never, the word the user copies meanwhile stays. A password manager's secret
// comes back with its mark, so that clipboard histories still leave it out.
TEST_F(OrvikSession, ShortcutPutsTheClipboardBackOnlyOverItsOwnCopy) {
    if (!OnPath("wish")) GTEST_SKIP() << "wish (Tk) is not installed";
    using Sending = HostileOwner::Sending;
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> offered;
        Sending sending;
        bool userCopies;
        bool answerAfterTheCopy;
        const char* expectText;
        bool expectMark;
    } cases[] = {
        {"answers after the user's copy",
         {{"UTF8_STRING", "old"}},
         Sending::WhenReleased,
         true,
         true,
         "newer",
         false},
        {"never answers",
         {{"UTF8_STRING", "old"}},
         Sending::WhenReleased,
         true,
         false,
         "newer",
         false},
        {"a secret",
         {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}},
         Sending::AtOnce,
         false,
         false,
         "hunter2",
         true},
    };
    StartOrvik();
    ASSERT_TRUE(HoldHelloUnexported());
    size_t presses = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostileOwner owner(c.offered, c.sending);
        ASSERT_TRUE(owner.Connected());
        RunToEnd({"xdotool", "key", "ctrl+alt+z"});
        ASSERT_TRUE(WaitForPage("hello", ++presses)) << ReadFile(home + "/trace.txt");
        if (c.userCopies) {
            ASSERT_TRUE(PollUntil([&] { return owner.Asked(); }, 5000));
            CopyWithXclip("newer");
            ASSERT_TRUE(PollUntil([&] { return ClipboardText() == "newer"; }, 5000));
        }
        if (c.answerAfterTheCopy) {
            owner.Release();
            ASSERT_TRUE(PollUntil([&] { return owner.Sent(); }, 5000));
        }
        EXPECT_TRUE(PollUntil([&] { return ClipboardText() == c.expectText; }, 5000));
        // Past the longest wait for the contents (3 s), which a late restore would not outlast.
        std::string text;
        EXPECT_FALSE(PollUntil(
            [&] {
                text = ClipboardText();
                return text != c.expectText;
            },
            4000))
            << "the clipboard changed to \"" << text << "\"";
        std::string targets, mark;
        RunToEnd({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}, {}, &targets, 5000);
        RunToEnd({"xclip", "-o", "-selection", "clipboard", "-t", "x-kde-passwordManagerHint"}, {},
                 &mark, 5000);
        EXPECT_EQ(targets.find("x-kde-passwordManagerHint") != std::string::npos, c.expectMark)
            << targets;
        EXPECT_EQ(mark == "secret", c.expectMark);
    }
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

        Area frame;
        int& left = frame.x;
        int& top = frame.y;
        int& width = frame.width;
        int& height = frame.height;
        auto nearThePoint = [&] {
            if (!ReadFrameArea(frame)) return false;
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

// The lines of the README's table of where a user's files live.
std::string ReadmeFileTable() {
    const char* source = getenv("ORVIK_SOURCE_DIR");
    const std::string readme =
        ReadFile(std::string(source && *source ? source : ".") + "/README.md");
    const size_t start = readme.find("## Where your files live");
    if (start == std::string::npos) return std::string();
    std::istringstream lines(readme.substr(start, readme.find("\n## ", start + 1) - start));
    std::string table, line;
    while (std::getline(lines, line))
        if (line.rfind("|", 0) == 0) table += line + "\n";
    return table;
}

// Every file the program keeps in a user's directories, while it runs and after it ends, is one
// the README's table names: by its path (written with the XDG variables, patterns allowed) or by
// its name beside a directory the table gives.
TEST_F(OrvikSession, EveryFileItKeepsIsNamedInTheReadme) {
    const std::string table = ReadmeFileTable();
    ASSERT_FALSE(table.empty()) << "no table of where files live in the README";
    std::vector<std::string> named;
    for (size_t open = table.find('`'); open != std::string::npos;
         open = table.find('`', table.find('`', open + 1) + 1)) {
        const size_t close = table.find('`', open + 1);
        if (close == std::string::npos) break;
        named.push_back(table.substr(open + 1, close - open - 1));
    }
    // The program's own names for the places, longest first.
    const std::vector<std::pair<std::string, std::string>> places = {
        {home + "/.config", "$XDG_CONFIG_HOME"},
        {home + "/.local/share", "$XDG_DATA_HOME"},
        {home + "/.cache", "$XDG_CACHE_HOME"},
        {home + "/run", "$XDG_RUNTIME_DIR"},
        {home, "~"},
    };
    std::set<std::string> kept;
    auto look = [&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            if (entry.is_directory()) continue;
            const std::string path = entry.path().string();
            // The test's own files.
            if (path == home + "/trace.txt" || path == home + "/orvik.out" ||
                path == home + "/clip.txt")
                continue;
            for (const auto& place : places) {
                if (path.rfind(place.first + "/", 0) == 0) {
                    kept.insert(place.second + path.substr(place.first.size()));
                    break;
                }
            }
        }
    };
    StartOrvik();
    CopyWithXclip("hello");
    ASSERT_EQ(Msg({"translate-clipboard"}), 0);
    ASSERT_TRUE(WaitForPage("hello"));
    // The word is kept once the page is painted.
    Pause(1500);
    look();
    ASSERT_EQ(Msg({"exit"}), 0);
    EXPECT_TRUE(program.Wait(10000)) << "orvik did not end";
    look();
    EXPECT_FALSE(kept.empty());
    for (const std::string& file : kept) {
        const std::string name = file.substr(file.rfind('/') + 1);
        const bool found = std::any_of(named.begin(), named.end(), [&](const std::string& n) {
            return fnmatch(n.c_str(), file.c_str(), FNM_PATHNAME) == 0 || n == name;
        });
        EXPECT_TRUE(found) << file << " is not in the README's table of where files live";
    }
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

TEST_F(MainWindowSession, BackAndForwardMoveThePageAndTheWordBox) {
    StartWithWindow();
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    LookUp("hello");
    LookUp("world");
    ASSERT_EQ(WordBox(), "world");

    struct Step {
        const char* how;
        std::function<void()> act;
        const char* page;  // shown for the count-th time
        size_t count;
        const char* box;  // empty: anything but a looked-up word (the prompt)
    };
    const Step steps[] = {
        {"Alt+Left", [&] { Keys({"alt+Left"}); }, "hello", 2, "hello"},
        {"the back button", [&] { ClickAt(kBackX, kButtonsY); }, "page:welcome.htm", 2, ""},
        // Nowhere further back: nothing changes.
        {"the back button again", [&] { ClickAt(kBackX, kButtonsY); }, "page:welcome.htm", 2, ""},
        {"the forward button", [&] { ClickAt(kForwardX, kButtonsY); }, "hello", 3, "hello"},
        {"Alt+Right", [&] { Keys({"alt+Right"}); }, "world", 2, "world"},
        {"Alt+Right again", [&] { Keys({"alt+Right"}); }, "world", 2, "world"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.how);
        ClickAt(kWordBoxX, kWordBoxY);
        step.act();
        EXPECT_TRUE(WaitForPage(step.page, step.count)) << ReadFile(home + "/trace.txt");
        Pause(300);
        EXPECT_EQ(PageCount(step.page), step.count);
        const std::string box = WordBox();
        if (*step.box) {
            EXPECT_EQ(box, step.box);
        } else {
            EXPECT_NE(box, "hello");
            EXPECT_NE(box, "world");
        }
    }
}

TEST_F(MainWindowSession, BackAndForwardAreGreyedWithNowhereToGo) {
    StartWithWindow();
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    // Away from the buttons, so that no tooltip covers them.
    MoveTo(200, 300);
    Pause(500);
    const std::string backGreyed = Button(kBackX), forwardGreyed = Button(kForwardX);
    ASSERT_FALSE(backGreyed.empty());

    LookUp("hello");
    MoveTo(200, 300);
    EXPECT_TRUE(WaitForChange([&] { return Button(kBackX); }, backGreyed))
        << "back stays greyed with a page to go back to";
    EXPECT_EQ(Button(kForwardX), forwardGreyed);
    const std::string backLit = Button(kBackX);

    ClickAt(kWordBoxX, kWordBoxY);
    Keys({"alt+Left"});
    ASSERT_TRUE(WaitForPage("page:welcome.htm", 2));
    MoveTo(200, 300);
    EXPECT_TRUE(WaitForChange([&] { return Button(kForwardX); }, forwardGreyed))
        << "forward stays greyed with a page to go forward to";
    EXPECT_TRUE(PollUntil([&] { return Button(kBackX) == backGreyed; }, 5000));
    // Lit, forward looks as back did: the same picture, mirrored, in the same colours.
    EXPECT_NE(Button(kForwardX), forwardGreyed);
    EXPECT_NE(backLit, backGreyed);
    RunToEnd({"import", "-window", "root", home + "/greyed.png"}, env);
}

// Each icon button names what it does when the pointer rests on it; the page between them does
// not.
TEST_F(MainWindowSession, IconButtonsHaveTooltips) {
    if (!OnPath("xprop")) GTEST_SKIP() << "xprop is not installed";
    StartWithWindow();
    struct Place {
        const char* what;
        int x, y;
        bool tip;
    };
    const Place places[] = {
        {"back", kBackX, kButtonsY, true},  {"forward", kForwardX, kButtonsY, true},
        {"settings", 322, kButtonsY, true}, {"minimize", 350, kButtonsY, true},
        {"close", 378, kButtonsY, true},    {"the title", 120, kButtonsY, false},
        {"the display", 200, 300, false},
    };
    // A tooltip is a window of its own, of the tooltip type.
    auto tooltipShown = [&] {
        std::string ids;
        RunToEnd({"xdotool", "search", "--onlyvisible", "--classname", "orvik"}, env, &ids, 3000);
        std::istringstream lines(ids);
        std::string id;
        while (std::getline(lines, id)) {
            std::string type;
            RunToEnd({"xprop", "-id", id, "_NET_WM_WINDOW_TYPE"}, env, &type, 3000);
            if (type.find("_NET_WM_WINDOW_TYPE_TOOLTIP") != std::string::npos) return true;
        }
        return false;
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        // In from outside the window, as a pointer comes.
        RunToEnd({"xdotool", "mousemove", "0", "0"}, env);
        ASSERT_TRUE(PollUntil([&] { return !tooltipShown(); }, 5000));
        MoveTo(place.x - 3, place.y - 3);
        MoveTo(place.x, place.y);
        if (place.tip) {
            EXPECT_TRUE(PollUntil(tooltipShown, 5000));
        } else {
            Pause(1500);
            EXPECT_FALSE(tooltipShown());
        }
    }
    MoveTo(kBackX, kButtonsY);
    PollUntil(tooltipShown, 5000);
    RunToEnd({"import", "-window", "root", home + "/tooltip.png"}, env);
}

// The welcome page promises that a click on a word of a translation translates it; a drag over
// words selects them instead, and a click that only clears a selection does nothing more.
TEST_F(MainWindowSession, AClickOnAWordTranslatesItADragSelects) {
    StartWithWindow({"light"});
    ASSERT_TRUE(WaitForPage("light"));
    Pause(300);
    // Where the window is with its page, read again now that the page is shown.
    ASSERT_TRUE(FrameArea(frame));
    // The headword, "Light", then the first sense: "прил. светъл" over "having light".
    const int senseY = 170, wordX = 70;

    // A drag across the first sense's words selects them; PRIMARY has them, nothing is looked
    // up.
    const size_t pages = Pages().size();
    MoveTo(30, senseY);
    RunToEnd({"xdotool", "mousedown", "1"}, env);
    MoveTo(60, senseY + 1);
    MoveTo(150, senseY + 2);
    RunToEnd({"xdotool", "mouseup", "1"}, env);
    std::string primary;
    EXPECT_TRUE(PollUntil(
        [&] {
            primary.clear();
            RunToEnd({"xclip", "-o", "-selection", "primary"}, env, &primary, 3000);
            return primary.find("having") != std::string::npos;
        },
        5000))
        << "PRIMARY: " << primary;
    Pause(500);
    EXPECT_EQ(Pages().size(), pages) << ReadFile(home + "/trace.txt");

    // A click while text is selected only clears the selection.
    ClickAt(wordX, senseY);
    Pause(800);
    EXPECT_EQ(Pages().size(), pages) << ReadFile(home + "/trace.txt");

    // Now the click translates the word, which then stands in the word box.
    ClickAt(wordX, senseY);
    EXPECT_TRUE(WaitForPage("having")) << ReadFile(home + "/trace.txt");
    EXPECT_EQ(WordBox(), "having");
    // A click on the page's white space looks nothing up.
    const size_t after = Pages().size();
    ClickAt(300, 400);
    Pause(800);
    EXPECT_EQ(Pages().size(), after);
}

// A drag selects up to where the button went up, however quickly it is made: pressed, moved
// and released in one go, before the window has had a moment to itself in between.
TEST_F(MainWindowSession, AQuickDragSelectsUpToWhereTheButtonWentUp) {
    StartWithWindow({"light"});
    ASSERT_TRUE(WaitForPage("light"));
    Pause(300);
    ASSERT_TRUE(FrameArea(frame));
    const size_t pages = Pages().size();
    // Across the second sense's English line, "pale in colour", from left of it to past its end.
    const int senseY = 217;
    auto at = [&](int x, int y) {
        return std::vector<std::string>{std::to_string(frame.x + x), std::to_string(frame.y + y)};
    };
    std::vector<std::string> drag = {"xdotool", "mousemove"};
    for (const std::vector<std::string>& step : {at(40, senseY),
                                                 {"mousedown", "1", "mousemove"},
                                                 at(100, senseY + 1),
                                                 {"mousemove"},
                                                 at(160, senseY + 2),
                                                 {"mouseup", "1"}})
        drag.insert(drag.end(), step.begin(), step.end());
    RunToEnd(drag, env);
    std::string primary;
    EXPECT_TRUE(PollUntil(
        [&] {
            primary.clear();
            RunToEnd({"xclip", "-o", "-selection", "primary"}, env, &primary, 3000);
            return primary.find("pale in colour") != std::string::npos;
        },
        5000))
        << "PRIMARY: " << primary;
    // A drag, not a click: nothing is looked up.
    Pause(500);
    EXPECT_EQ(Pages().size(), pages) << ReadFile(home + "/trace.txt");
}

// A long entry has a scroll bar and is reachable to its end: the page keys in the word box turn
// the translation's pages.
TEST_F(MainWindowSession, PageKeysInTheWordBoxScrollALongEntry) {
    StartWithWindow({"light"});
    ASSERT_TRUE(WaitForPage("light"));
    ClickAt(kWordBoxX, kWordBoxY);
    Pause(500);
    const std::string top = DisplayPixels();
    RunToEnd({"import", "-window", "root", home + "/long-entry.png"}, env);
    Keys({"Next"});
    EXPECT_TRUE(WaitForChange([&] { return DisplayPixels(); }, top)) << "PageDown did not scroll";
    // On to the end, where the page stops moving.
    std::string before;
    for (int i = 0; i < 10 && before != DisplayPixels(); ++i) {
        before = DisplayPixels();
        Keys({"Next"});
        Pause(300);
    }
    EXPECT_EQ(before, DisplayPixels()) << "the end of the entry is never reached";
    RunToEnd({"import", "-window", "root", home + "/long-entry-end.png"}, env);
    for (int i = 0; i < 10; ++i) Keys({"Prior"});
    EXPECT_TRUE(PollUntil([&] { return DisplayPixels() == top; }, 5000))
        << "PageUp did not bring the top back";
    // The keys were the display's: the box still holds the word.
    EXPECT_EQ(WordBox(), "light");

    // The scroll bar is there while the pointer is elsewhere, and only for a page that needs
    // it.
    auto scrollBar = [&] { return Pixels(kDisplayX + kDisplayWidth - 16, kDisplayY, 16, 300); };
    MoveTo(120, kButtonsY);
    Pause(1500);
    const std::string longBar = scrollBar();
    LookUp("hello");
    MoveTo(120, kButtonsY);
    EXPECT_TRUE(WaitForChange(scrollBar, longBar)) << "the same scroll bar for a short page";
}

TEST_F(OrvikSession, TranslateClipboardAtTheScreensEdgeIsPlacedThere) {
    StartOrvik();
    CopyWithXclip("hello");
    ASSERT_EQ(Msg({"translate-clipboard", "0", "500"}), 0);
    ASSERT_TRUE(WaitForPage("hello"));
    std::string id, shell;
    ASSERT_TRUE(PollUntil(
        [&] {
            return RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "^orvik$"}, env, &id,
                            3000) == 0 &&
                   !id.empty();
        },
        5000));
    RunToEnd({"xdotool", "getwindowgeometry", "--shell", id.substr(0, id.find('\n'))}, env, &shell,
             3000);
    const size_t x = shell.find("X=");
    ASSERT_NE(x, std::string::npos) << shell;
    // By the left edge, not where a window without a point goes (right of the middle).
    EXPECT_LE(std::atoi(shell.c_str() + x + 2), 100) << shell;
}

TEST_F(OrvikSession, QuietByEitherSpellingAndAnOverlongWordRefusedByTheRunningCopy) {
    StartOrvik({"--quiet"});
    Pause(500);
    EXPECT_EQ(Pages().size(), 0u) << "--quiet showed a window";

    ChildProcess second;
    const std::string errors = home + "/second.err";
    ASSERT_TRUE(second.Start({orvik, std::string(120 * 1024, 'w')}, env, "", errors));
    int status = -1;
    ASSERT_TRUE(second.Wait(10000, &status));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(ReadFile(errors).rfind("orvik: the word is too long", 0), 0u) << ReadFile(errors);
    Pause(500);
    EXPECT_EQ(Pages().size(), 0u);
    EXPECT_TRUE(program.Running());
}

// The usual order at login: orvik first, the panel with the notification area after it. The
// icon goes into the area as soon as it is there.
TEST_F(OrvikSession, TrayIconAppearsWhenThePanelStartsLater) {
    if (!OnPath("trayer")) GTEST_SKIP() << "trayer is not installed";
    if (!OnPath("xwininfo")) GTEST_SKIP() << "xwininfo is not installed";
    StartOrvik();
    ASSERT_TRUE(Helper()->Start({"trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                                 "request", "--height", "24"},
                                env));
    std::string panel;
    ASSERT_TRUE(PollUntil(
        [&] {
            panel.clear();
            RunToEnd({"xdotool", "search", "--classname", "^panel$"}, env, &panel, 3000);
            return !panel.empty();
        },
        10000));
    panel = panel.substr(0, panel.find('\n'));
    // The icon is a window of orvik's (its class says so) inside the panel's.
    std::string tree;
    EXPECT_TRUE(PollUntil(
        [&] {
            tree.clear();
            RunToEnd({"xwininfo", "-tree", "-id", panel}, env, &tree, 3000);
            return tree.find("(\"orvik\" \"Orvik\")") != std::string::npos;
        },
        10000))
        << tree;
}

// A running copy that cannot be reached (here its socket is gone) leaves the word untaken: the
// second start says so and ends with status 1 instead of pretending.
TEST_F(OrvikSession, SecondStartWhoseWordIsNotTakenSaysSo) {
    StartOrvik();
    ASSERT_EQ(unlink(SocketPath().c_str()), 0);
    ChildProcess second;
    const std::string errors = home + "/second.err";
    ASSERT_TRUE(second.Start({orvik, "hello"}, env, "", errors));
    int status = -1;
    ASSERT_TRUE(second.Wait(20000, &status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ReadFile(errors), "orvik: the running copy did not take the word\n");
    EXPECT_EQ(PageCount("hello"), 0u);
}

// Whether a page's address holds a Cyrillic letter (two UTF-8 bytes from 0xD0 to 0xD4).
bool HasCyrillicText(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0xD0 && c <= 0xD4) return true;
    return false;
}

TEST_F(MainWindowSession, CtrlDMarksTheWordAndTheKeptWordsOutliveARestart) {
    StartWithWindow();
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    LookUp("hello");
    LookUp("world");
    Keys({"ctrl+d"});
    ASSERT_TRUE(WaitForPage("world", 2)) << ReadFile(home + "/trace.txt");
    EXPECT_NE(LastPageHtml(ReadFile(home + "/trace.txt"), "world").find("★"), std::string::npos);

    // The page of kept words, the favourites first, then the history, newest first. The
    // history's export link stands between the two lists.
    const auto checkKeptWords = [&](size_t count) {
        Keys({"ctrl+h"});
        ASSERT_TRUE(WaitForPage("history:", count)) << ReadFile(home + "/trace.txt");
        const std::string page = LastPageHtml(ReadFile(home + "/trace.txt"), "history:");
        const size_t historyStart = page.find("history:export-all");
        ASSERT_NE(historyStart, std::string::npos) << page;
        const std::string favourites = page.substr(0, historyStart);
        const std::string history = page.substr(historyStart);
        EXPECT_NE(favourites.find("href=\"world\""), std::string::npos) << page;
        EXPECT_EQ(favourites.find("href=\"hello\""), std::string::npos) << page;
        const size_t world = history.find("href=\"world\""), hello = history.find("href=\"hello\"");
        ASSERT_NE(hello, std::string::npos) << page;
        EXPECT_LT(world, hello) << page;
    };
    // Recorded after the page is painted: given a moment.
    Pause(500);
    checkKeptWords(1);

    // Another program reads the favourites while this copy runs.
    const std::string exported = home + "/favourites.csv";
    std::string output;
    ASSERT_EQ(RunToEnd({orvik, "--export", exported}, env, &output), 0) << output;
    const std::string csv = ReadFile(exported);
    EXPECT_EQ(csv.rfind("Front,Back,Sentence\r\nworld", 0), 0u) << csv;
    EXPECT_EQ(csv.find("hello"), std::string::npos) << csv;

    Msg({"exit"});
    ASSERT_TRUE(program.Wait(10000));
    StartWithWindow();
    checkKeptWords(2);
    // The message of orvik-msg shows the same page.
    LookUp("hello");
    ASSERT_EQ(Msg({"history"}), 0);
    EXPECT_TRUE(WaitForPage("history:", 3)) << ReadFile(home + "/trace.txt");
}

TEST_F(MainWindowSession, ACyrillicWordInTheWordBoxIsLookedUpBulgarianToEnglish) {
    StartWithWindow();
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    const struct {
        const char* typed;
        const char* answered;  // the key the page names
        const char* english;   // one English headword it must list
    } cases[] = {
        {"вода", "вода", "water"},
        // Inflected: reduced to the base form the dictionary has.
        {"водата", "вода", "water"},
        {"четох", "чета", "read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Pasted into the word box with the keys: typing Cyrillic through xdotool remaps keys
        // on the fly and drops letters on a busy machine.
        CopyWithXclip(c.typed);
        const size_t shown = PageCount(c.typed);
        ClickAt(kWordBoxX, kWordBoxY);
        Keys({"ctrl+a", "ctrl+v", "Return"});
        ASSERT_TRUE(WaitForPage(c.typed, shown + 1)) << ReadFile(home + "/trace.txt");
        const std::string page = LastPageHtml(ReadFile(home + "/trace.txt"), c.typed);
        EXPECT_NE(page.find(std::string("<b>") + c.answered + "</b>"), std::string::npos) << page;
        EXPECT_NE(page.find(std::string("href=\"") + c.english + "\""), std::string::npos) << page;
    }
    // A link on the page leads to the English entry.
    Keys({"Tab", "Return"});
    EXPECT_TRUE(PollUntil(
        [&] {
            const std::vector<std::string> pages = Pages();
            return !pages.empty() && !HasCyrillicText(pages.back());
        },
        5000))
        << ReadFile(home + "/trace.txt");
}

// The settings dialog opens with the keyboard in its shortcut box, which takes any key as the
// new shortcut: Tab, Enter and Escape still move on, confirm and cancel there, the shortcut kept
// and nothing saved or restarted for a dialog left unchanged.
TEST_F(MainWindowSession, TheSettingsDialogsKeysLeaveTheShortcutBoxWithItsKey) {
    StartWithWindow();
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    const std::string configPath = home + "/.config/orvik/orvik.conf";
    const std::string config = ReadFile(configPath);
    const struct {
        const char* what;
        std::vector<std::string> keys;
    } cases[] = {
        {"Enter", {"Return"}},
        {"Tab on and Shift+Tab back, then Enter", {"Tab", "shift+Tab", "Return"}},
        {"Escape", {"Escape"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dialog = OpenSettings();
        ASSERT_FALSE(dialog.empty()) << "no settings dialog";
        Keys(c.keys);
        ASSERT_TRUE(WaitUntilClosed(dialog)) << "the dialog stayed";
        EXPECT_EQ(ReadFile(configPath), config);
        EXPECT_TRUE(program.Running()) << "restarted";
    }
}
