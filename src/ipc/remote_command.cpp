#include "remote_command.h"

#include <sys/un.h>

#include <cstring>
#include <memory>

#include "application/application.h"
#include "ipc_directory.h"
#include "orv_server.h"
#include "platform/platform.h"
#include "resident_messages.h"

const char kIpcServiceName[] = "orvik.remote";
const char kTopicTranslate[] = "translate";
const char kTopicRaise[] = "raise";

bool HandleRemoteCommand(Application& app, const wxString& topic, const void* data, size_t size) {
    if (topic == kTopicTranslate) {
        const wchar_t* chars = static_cast<const wchar_t*>(data);
        size_t length = data ? size / sizeof(wchar_t) : 0;
        // A word ends at a NUL; what follows it is not part of the word.
        for (size_t i = 0; i < length; ++i) {
            if (chars[i] == L'\0') length = i;
        }
        const wxString word(chars, length);
        if (word.empty()) {
            app.RaiseMainWindow();
        } else {
            app.Translate(word);
        }
        return true;
    }
    if (topic == kTopicRaise) {
        app.RaiseMainWindow();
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

bool RaiseRunningInstance(Platform& platform) {
    return platform.PostToWindow(kResidentWindowTitle, MSG_SHOW_MAIN, 0, 0);
}

std::unique_ptr<OrvServer> StartIpcServer(Application& app, wxString* error) {
    const wxString service = IpcServicePath(error);
    if (service.empty()) return nullptr;
    auto server = std::make_unique<OrvServer>(app);
    if (!server->Create(service)) {
        if (error) *error = wxString::Format("Cannot listen on \"%s\".", service);
        return nullptr;
    }
    return server;
}
