#include "remote_command.h"

#include <sys/un.h>
#include <wx/snglinst.h>

#include <cstring>
#include <memory>

#include "ipc_directory.h"
#include "orv_app.h"
#include "orv_server.h"
#include "platform/platform.h"

const char kIpcServiceName[] = "orvik.remote";
const char kTopicTranslate[] = "translate";
const char kTopicRaise[] = "raise";

namespace {

// The resident window's title and its show-main-window message.
const char kResidentTitle[] = "orvik_rsdwin";
const std::uint32_t kMsgShowMain = 40001;

class AppTarget : public RemoteCommandTarget {
  public:
    bool Translate(const wxString& text) override { return wxGetApp().Translate(text); }
    void RaiseMainWindow() override { wxGetApp().RaiseMainWindow(); }
};

std::unique_ptr<OrvServer> ipcServer;

}  // namespace

RemoteCommandTarget& AppCommandTarget() {
    static AppTarget target;
    return target;
}

bool HandleRemoteCommand(RemoteCommandTarget& target, const wxString& topic, const void* data,
                         size_t size) {
    if (topic == kTopicTranslate) {
        const wchar_t* chars = static_cast<const wchar_t*>(data);
        size_t length = data ? size / sizeof(wchar_t) : 0;
        // A word ends at a NUL; what follows it is not part of the word.
        for (size_t i = 0; i < length; ++i) {
            if (chars[i] == L'\0') length = i;
        }
        const wxString word(chars, length);
        if (word.empty()) {
            target.RaiseMainWindow();
        } else {
            target.Translate(word);
        }
        return true;
    }
    if (topic == kTopicRaise) {
        target.RaiseMainWindow();
        return true;
    }
    return false;
}

wxString IpcServicePath(wxString* error) {
    const wxString path = UserIpcSocketPath(kIpcServiceName);
    if (path.empty()) {
        if (error) *error = "No private directory for the program's socket could be had.";
        return path;
    }
    // wxWidgets would silently cut a longer path and listen somewhere else.
    if (strlen(path.fn_str()) >= sizeof(sockaddr_un{}.sun_path)) {
        if (error) *error = wxString::Format("The socket path \"%s\" is too long.", path);
        return wxString();
    }
    return path;
}

bool ExecuteRemote(const wxString& topic, const wxString& text) {
    const wxString service = IpcServicePath();
    if (service.empty()) return false;
    wxClient client;
    std::unique_ptr<wxConnectionBase> connection(
        client.MakeConnection("localhost", service, topic));
    if (!connection) return false;
    // Wide characters without a terminating NUL, the size in bytes. An empty text goes as one
    // NUL: wxWidgets' server cannot take a request of no bytes at all (it fails an assertion).
    static const wchar_t nothing[] = L"";
    const bool sent = text.empty()
                          ? connection->Execute(nothing, sizeof(wchar_t), wxIPC_UNICODETEXT)
                          : connection->Execute(text.wc_str(), text.length() * sizeof(wchar_t),
                                                wxIPC_UNICODETEXT);
    connection->Disconnect();
    return sent;
}

bool SendTranslateCommand(const wxString& word) {
    return ExecuteRemote(kTopicTranslate, word);
}

bool RaiseRunningInstance() {
    return GetPlatform().PostToWindow(kResidentTitle, kMsgShowMain, 0, 0);
}

bool StartIpcServer(wxString* error, RemoteCommandTarget* target) {
    DeleteIpcServer();
    const wxString service = IpcServicePath(error);
    if (service.empty()) return false;
    auto server = std::make_unique<OrvServer>(target);
    if (!server->Create(service)) {
        if (error) *error = wxString::Format("Cannot listen on \"%s\".", service);
        return false;
    }
    ipcServer = std::move(server);
    return true;
}

OrvServer* GetIpcServer() {
    return ipcServer.get();
}

void DeleteIpcServer() {
    ipcServer.reset();
}

bool OrvApp::IsAnotherInstanceRunning() {
    delete instanceChecker;
    instanceChecker = new wxSingleInstanceChecker;
    // A lock that cannot be made at all leaves this copy to run as the only one.
    if (!instanceChecker->Create("orvik_app")) return false;
    return instanceChecker->IsAnotherRunning();
}
