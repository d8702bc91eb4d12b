// The command server of the running copy: what each command does, the wire format seen from a
// separate client process, where the socket lives, and that other users are kept out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstring>
#include <memory>
#include <vector>

#include "fake_application.h"
#include "gui_test.h"
#include "ipc/orv_server.h"
#include "ipc/remote_command.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace {

wxString ClientProgram() {
    return BuildDir() + "/tests/ipc_client";
}

// Runs the stand-in starting copy while the events of this process (the server) keep flowing.
int RunClient(const wxString& socket, const wxString& topic, const wxString& text,
              const std::vector<wxString>& prefix = {}) {
    std::vector<wxString> args = prefix;
    args.insert(args.end(), {ClientProgram(), socket, topic, text});
    return RunProgram(args);
}

bool IsPrivateDirOfMine(const wxString& dir) {
    struct stat st;
    return lstat(dir.fn_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

struct ExecuteCase {
    const char* name;
    wxString topic;
    std::vector<char> payload;
    bool answer;
    std::vector<wxString> translated;
    int raised;
};

std::vector<char> Wide(const wxString& text) {
    const char* bytes = reinterpret_cast<const char*>(text.wc_str());
    return std::vector<char>(bytes, bytes + text.length() * sizeof(wchar_t));
}

std::vector<char> WithExtraBytes(std::vector<char> bytes, size_t extra) {
    bytes.insert(bytes.end(), extra, 'x');
    return bytes;
}

}  // namespace

TEST(RemoteCommand, EachTopicDoesItsAction) {
    const ExecuteCase cases[] = {
        {"translate word", "translate", Wide("hello"), true, {"hello"}, 0},
        {"translate Cyrillic word", "translate", Wide(L"здравей"), true, {L"здравей"}, 0},
        {"translate empty raises", "translate", {}, true, {}, 1},
        // The target trims and finds no letter; the command is still answered true.
        {"translate digits", "translate", Wide("123"), true, {"123"}, 0},
        {"empty word sent as one NUL raises", "translate", Wide(wxString(L'\0')), true, {}, 1},
        {"word ends at a NUL", "translate", Wide(wxString(L"cat\0dog", 7)), true, {"cat"}, 0},
        {"partial trailing character dropped",
         "translate",
         WithExtraBytes(Wide("hi"), sizeof(wchar_t) - 1),
         true,
         {"hi"},
         0},
        {"raise ignores payload", "raise", Wide("hello"), true, {}, 1},
        {"unknown topic", "status", Wide("hello"), false, {}, 0},
        {"topics are case-sensitive", "Translate", Wide("hello"), false, {}, 0},
    };
    for (const ExecuteCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApplication target;
        EXPECT_EQ(HandleRemoteCommand(target, c.topic, c.payload.data(), c.payload.size()),
                  c.answer);
        EXPECT_EQ(target.translated, c.translated);
        EXPECT_EQ(target.raises, c.raised);
    }
}

TEST(RemoteCommand, MissingDataCountsAsEmpty) {
    FakeApplication target;
    EXPECT_TRUE(HandleRemoteCommand(target, "translate", nullptr, 12));
    EXPECT_TRUE(target.translated.empty());
    EXPECT_EQ(target.raises, 1);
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
        int exitCode;
        std::vector<wxString> translated;
        int raised;
    };
    const Case cases[] = {
        {"word", "translate", "hello", 0, {"hello"}, 0},
        {"Cyrillic word", "translate", L"котка", 0, {L"котка"}, 0},
        {"no word raises", "translate", "", 0, {}, 1},
        {"raise", "raise", "anything", 0, {}, 1},
        {"topic refused at connection", "status", "hello", 2, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target = FakeApplication();
        EXPECT_EQ(RunClient(socket, c.topic, c.text), c.exitCode);
        PumpEventsFor(20);
        EXPECT_EQ(target.translated, c.translated);
        EXPECT_EQ(target.raises, c.raised);
    }
    server.reset();
    EXPECT_FALSE(wxFileExists(socket)) << "the socket file outlives the server";
    EXPECT_EQ(RunClient(socket, "translate", "hello"), 2);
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
        ScopedEnv env("XDG_RUNTIME_DIR", c.runtimeDir.utf8_str());
        FakeApplication recorder;
        std::unique_ptr<OrvServer> server = StartIpcServer(recorder);
        ASSERT_NE(server, nullptr);
        const wxString socket = IpcServicePath();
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
    OrvServer server(target);
    ASSERT_TRUE(server.Create(socket));
    ASSERT_EQ(chmod(socket.fn_str(), 0777), 0);

    const std::vector<wxString> asNobody = {"setpriv", "--reuid=65534", "--regid=65534",
                                            "--clear-groups", "--"};
    // It connects (the socket is open to it) but its commands do nothing. wxWidgets does not
    // send the server's answer to an execute request back, so the client cannot tell.
    EXPECT_EQ(RunClient(socket, "translate", "hello", asNobody), 0);
    EXPECT_EQ(RunClient(socket, "raise", "", asNobody), 0);
    PumpEventsFor(20);
    EXPECT_TRUE(target.translated.empty());
    EXPECT_EQ(target.raises, 0);

    // The same request from this user goes through.
    EXPECT_EQ(RunClient(socket, "translate", "hello"), 0);
    PumpEventsFor(20);
    EXPECT_EQ(target.translated, std::vector<wxString>{"hello"});
}
