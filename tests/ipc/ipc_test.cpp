// SPDX-License-Identifier: GPL-3.0-or-later
// The command server of the running copy: what each command does, the wire format seen from a
// separate client process, where the socket lives, and that other users are kept out.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fake_application.h"
#include "gui_test.h"
#include "ipc/command_frame.h"
#include "ipc/orv_server.h"
#include "ipc/remote_command.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace {

// Tests remote commands at three depths: HandleRemoteCommand called directly, the server reached
// by a separate client process, and raw bytes sent over the socket. The server runs in this
// process and answers from its event loop, so events must keep flowing while a peer waits for an
// answer; RunClient and RawPeer::ReadToClose both see to that. FakeApplication records the
// translated words and the raises, which are compared after a further short pump.
wxString ClientProgram() {
    return BuildDir() + "/tests/ipc_client";
}

// Runs the stand-in starting copy while the events of this process (the server) keep flowing.
int RunClient(const wxString& socket, const wxString& topic, const wxString& text,
              const std::vector<wxString>& prefix = {}) {
    // The prefix comes before the client program, so a launcher such as setpriv can start it under
    // another user id.
    std::vector<wxString> args = prefix;
    args.insert(args.end(), {ClientProgram(), socket, topic, text});
    return RunProgram(args);
}

// Uses lstat, so a symbolic link fails the test even when it points to a private directory. Any
// permission bit for group or others fails it too.
bool IsPrivateDirOfMine(const wxString& dir) {
    struct stat st;
    return lstat(dir.fn_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

// A raw connection to the socket, for playing a hostile peer.
class RawPeer {
  public:
    explicit RawPeer(const wxString& socket) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and the copy stops one byte short, so the path stays
        // NUL-terminated; a longer path would be cut.
        std::strncpy(address.sun_path, socket.fn_str(), sizeof address.sun_path - 1);
        connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawPeer() { close(fd); }
    void Send(const std::string& bytes) {
        // MSG_NOSIGNAL turns a connection the server has already closed into a failed check
        // instead of a SIGPIPE that would end the test program.
        ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    // Everything the server sends until it closes the connection, or "(open)" when it is still
    // open after the wait, pumping this process's events meanwhile.
    std::string ReadToClose(int waitMs) {
        std::string got;
        const wxLongLong end = wxGetLocalTimeMillis() + waitMs;
        while (wxGetLocalTimeMillis() < end) {
            char c;
            // Must not block: the server is served by this same thread, so a waiting recv would
            // keep it from ever sending the answer.
            const ssize_t n = recv(fd, &c, 1, MSG_DONTWAIT);
            if (n == 0) return got;
            if (n == 1) {
                got += c;
                continue;
            }
            // Reached when nothing could be read, usually because nothing has arrived yet. Pumping
            // here is what lets the server read the request, answer and time out.
            PumpEventsFor(10);
        }
        return got + "(open)";
    }

    int fd = -1;
    bool connected = false;
};

}  // namespace

TEST(RemoteCommand, EachTopicDoesItsAction) {
    // A NUL ends the text: L"cat\0dog" is built with its length of 7 so that the NUL is really
    // inside, and just "cat" is translated. Text that is empty up to the NUL raises the window, as
    // an empty request does.
    const struct {
        const char* name;
        wxString topic, text;
        bool answer;
        std::vector<wxString> translated;
        int raised;
    } cases[] = {
        {"translate word", "translate", "hello", true, {"hello"}, 0},
        {"translate Cyrillic word", "translate", L"здравей", true, {L"здравей"}, 0},
        {"translate empty raises", "translate", "", true, {}, 1},
        // The target trims and finds no letter; the command is still answered true.
        {"translate digits", "translate", "123", true, {"123"}, 0},
        {"empty word before a NUL raises", "translate", wxString(L'\0'), true, {}, 1},
        {"word ends at a NUL", "translate", wxString(L"cat\0dog", 7), true, {"cat"}, 0},
        {"raise ignores the text", "raise", "hello", true, {}, 1},
        {"unknown topic", "status", "hello", false, {}, 0},
        {"topics are case-sensitive", "Translate", "hello", false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApplication target;
        EXPECT_EQ(HandleRemoteCommand(target, c.topic, c.text), c.answer);
        EXPECT_EQ(target.translated, c.translated);
        EXPECT_EQ(target.raises, c.raised);
    }
}

TEST(IpcServer, ServesAnotherProcessOverTheSocket) {
    FakeApplication target;
    wxString error;
    std::unique_ptr<OrvServer> server = StartIpcServer(target, &error);
    ASSERT_NE(server, nullptr) << error;
    const wxString socket = IpcServicePath();

    struct Case {
        const char* name;
        wxString topic, text;
        // The client's exit status: 0 for an accepted command, 1 for a refused one. A refusal is
        // still an answer, so it differs from the 2 expected once the server is gone.
        int exitCode;
        std::vector<wxString> translated;
        int raised;
    };
    const Case cases[] = {
        {"word", "translate", "hello", 0, {"hello"}, 0},
        {"Cyrillic word", "translate", L"котка", 0, {L"котка"}, 0},
        {"no word raises", "translate", "", 0, {}, 1},
        {"raise", "raise", "anything", 0, {}, 1},
        {"unknown topic refused", "status", "hello", 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset by assignment, not by making a new object, because the running server was started
        // with this one.
        target = FakeApplication();
        EXPECT_EQ(RunClient(socket, c.topic, c.text), c.exitCode);
        PumpEventsFor(20);
        EXPECT_EQ(target.translated, c.translated);
        EXPECT_EQ(target.raises, c.raised);
    }
    // Destroying the server has to remove the socket file, and a client started afterwards must
    // fail quickly with status 2, not hang.
    server.reset();
    EXPECT_FALSE(wxFileExists(socket)) << "the socket file outlives the server";
    EXPECT_EQ(RunClient(socket, "translate", "hello"), 2);
}

TEST(IpcServer, HostilePeersNeitherHoldUpNorFloodIt) {
    FakeApplication target;
    std::unique_ptr<OrvServer> server = StartIpcServer(target);
    ASSERT_NE(server, nullptr);
    const wxString socket = IpcServicePath();
    const std::string translateHello = EncodeCommandFrame("translate", "hello");

    // A frame is a four-byte length, highest byte first, then the topic, a NUL and the text. For
    // the non-UTF-8 case 9 + 1 + 1 = 11, hence \x0B, and 15 bytes with the length. \x10\x01 is
    // 4097, one past the limit of 4096. Explicit string lengths are needed because the literals
    // contain NULs.
    const struct {
        const char* name;
        std::string sent;
        std::string answer;  // what comes back before the server closes the connection
    } cases[] = {
        {"a length of 4 GiB, then 3 bytes, then silence",
         "\xFF\xFF\xFF\xFF"
         "abc",
         "N"},
        {"a length one past the limit", std::string("\0\0\x10\x01", 4) + "translate", "N"},
        {"no NUL after the topic", std::string("\0\0\0\x05hello", 9), "N"},
        {"text that is not UTF-8", std::string("\0\0\0\x0Btranslate\0\xFF", 15), "N"},
        {"bytes after the request", translateHello + "x", "N"},
        {"a whole request", translateHello, "Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawPeer peer(socket);
        ASSERT_TRUE(peer.connected);
        peer.Send(c.sent);
        // Compares the answer and the closing together: a server that replied but kept the
        // connection would give "N(open)" or "Y(open)".
        EXPECT_EQ(peer.ReadToClose(2000), c.answer);
    }
    PumpEventsFor(20);
    // A single "hello" from six requests: the refused ones did nothing, including the one that
    // held a complete request plus one extra byte.
    EXPECT_EQ(target.translated, std::vector<wxString>{"hello"});

    // Peers that claim a length and go silent, or say nothing at all: others are served
    // meanwhile, and the silent ones are dropped when their time is up.
    RawPeer claims(socket), mute(socket);
    // Promises 4095 bytes, which is within the limit, and sends 9, so the server has no ground to
    // refuse it at once and must wait for the rest.
    claims.Send(std::string("\0\0\x0F\xFF", 4) + "translate");
    EXPECT_EQ(RunClient(socket, "translate", "world"), 0);
    PumpEventsFor(20);
    EXPECT_EQ(target.translated, (std::vector<wxString>{"hello", "world"}));
    const wxLongLong start = wxGetLocalTimeMillis();
    // The connection is closed with no answer byte at all, unlike the malformed frames above,
    // which got an "N".
    EXPECT_EQ(claims.ReadToClose(10000), "");
    EXPECT_EQ(mute.ReadToClose(10000), "");
    // Both connections were opened before the clock started and their time runs side by side, so
    // one allowance plus two seconds of slack covers the pair.
    EXPECT_LE(wxGetLocalTimeMillis() - start, (OrvServer::kConnectionSeconds + 2) * 1000);
}

TEST(IpcServer, SocketLivesInThePrivateRuntimeDirectory) {
    wxString runtime;
    ASSERT_TRUE(wxGetEnv("XDG_RUNTIME_DIR", &runtime));
    FakeApplication target;
    std::unique_ptr<OrvServer> server = StartIpcServer(target);
    ASSERT_NE(server, nullptr);
    const wxString socket = IpcServicePath();
    EXPECT_EQ(socket, runtime + "/orvik.remote");
    struct stat st;
    ASSERT_EQ(lstat(socket.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // Checked on the socket itself, in addition to the directory that holds it.
    EXPECT_EQ(st.st_mode & 077, 0u) << "the socket is open to other users";
}

TEST(IpcServer, NeverListensInADirectoryOthersCanReach) {
    TempDir open(0777);
    TempDir foreign(0700);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(foreign.Path().fn_str(), 65534, 65534), 0);
    }
    const wxString link = open.Path() + "/link";
    // The link's target is private and owned by this user, so the link itself is the one reason to
    // turn that case down.
    TempDir target(0700);
    ASSERT_EQ(symlink(target.Path().fn_str(), link.fn_str()), 0);

    struct Case {
        const char* name;
        wxString runtimeDir;
        bool needsRoot;
    };
    const Case cases[] = {
        {"world-writable directory", open.Path(), false},
        {"directory of another user", foreign.Path(), true},
        {"symbolic link to a directory", link, false},
        {"shared /tmp", "/tmp", false},
        {"relative path", "run", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root) continue;
        // Set before the server starts, since both the server and IpcServicePath derive the
        // directory from this variable.
        ScopedEnv env("XDG_RUNTIME_DIR", c.runtimeDir.utf8_str());
        FakeApplication recorder;
        std::unique_ptr<OrvServer> server = StartIpcServer(recorder);
        ASSERT_NE(server, nullptr);
        const wxString socket = IpcServicePath();
        // An unsuitable directory does not stop the server from starting: it must settle in
        // another, private one, and the client must reach it there.
        EXPECT_NE(wxPathOnly(socket), c.runtimeDir) << socket;
        EXPECT_TRUE(IsPrivateDirOfMine(wxPathOnly(socket))) << socket;
        EXPECT_EQ(RunClient(socket, "translate", "hello"), 0);
        PumpEventsFor(20);
        EXPECT_EQ(recorder.translated, std::vector<wxString>{"hello"});
    }
}

TEST(IpcServer, RefusesCommandsFromAnotherUser) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a client as the user nobody";
    // A socket that another user can reach (as if its directory had been opened up): the
    // server itself must still refuse that user's commands.
    TempDir open(0755);
    const wxString socket = open.Path() + "/orvik.remote";
    FakeApplication target;
    // Created directly at a chosen path, because StartIpcServer would pick a private directory
    // that the other user could not enter.
    OrvServer server(target);
    ASSERT_TRUE(server.Create(socket));
    ASSERT_EQ(chmod(socket.fn_str(), 0777), 0);

    // --clear-groups drops the supplementary groups inherited from root, and "--" ends setpriv's
    // own options so that the client program and its arguments follow.
    const std::vector<wxString> asNobody = {"setpriv", "--reuid=65534", "--regid=65534",
                                            "--clear-groups", "--"};
    // It connects (the socket is open to it) but its commands are refused.
    EXPECT_EQ(RunClient(socket, "translate", "hello", asNobody), 1);
    EXPECT_EQ(RunClient(socket, "raise", "", asNobody), 1);
    PumpEventsFor(20);
    EXPECT_TRUE(target.translated.empty());
    EXPECT_EQ(target.raises, 0);

    // The same request from this user goes through.
    EXPECT_EQ(RunClient(socket, "translate", "hello"), 0);
    PumpEventsFor(20);
    EXPECT_EQ(target.translated, std::vector<wxString>{"hello"});
}
