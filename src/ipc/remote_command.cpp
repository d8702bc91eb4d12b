// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote_command.h"

#include <sys/un.h>

#include <cstring>
#include <memory>

#include "application/application.h"
#include "command_client.h"
#include "ipc_directory.h"
#include "orv_server.h"
#include "platform/platform.h"
#include "resident_messages.h"

// Both ends of the command channel between a starting copy and the running one. The starting copy
// goes through ExecuteRemote, which sends a topic and a text as UTF-8; the running copy gets its
// server from StartIpcServer, and HandleRemoteCommand turns a topic into an action on the
// Application. Both ends take the path from IpcServicePath, so they meet at the same socket.
// RaiseRunningInstance bypasses the socket and posts a message to the resident window.
const char kIpcServiceName[] = "orvik.remote";
const char kTopicTranslate[] = "translate";
const char kTopicRaise[] = "raise";

bool HandleRemoteCommand(Application& app, const wxString& topic, const wxString& text) {
    if (topic == kTopicTranslate) {
        // A word ends at a NUL; what follows it is not part of the word.
        const wxString word = text.BeforeFirst(wxUniChar(0));
        // The cut comes first, so a text that starts with a NUL counts as empty too, whatever
        // follows.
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
    // A longer path does not fit a socket address.
    if (strlen(path.fn_str()) >= sizeof(sockaddr_un{}.sun_path)) {
        // On Linux sun_path has 108 bytes, one of them for the closing NUL, so a path of 107 bytes
        // passes and one of 108 ends here.
        if (error) *error = wxString::Format("The socket path \"%s\" is too long.", path);
        return wxString();
    }
    return path;
}

bool ExecuteRemote(const wxString& topic, const wxString& text) {
    const wxString service = IpcServicePath();
    if (service.empty()) return false;
    const wxScopedCharBuffer topicUtf8 = topic.utf8_str();
    const wxScopedCharBuffer textUtf8 = text.utf8_str();
    // The explicit lengths keep a NUL inside the text from cutting the string short here.
    return SendCommand(service, std::string(topicUtf8.data(), topicUtf8.length()),
                       std::string(textUtf8.data(), textUtf8.length())) == CommandResult::Accepted;
}

bool SendTranslateCommand(const wxString& word) {
    return ExecuteRemote(kTopicTranslate, word);
}

bool RaiseRunningInstance(Platform& platform) {
    return platform.PostToWindow(kResidentWindowTitle, MSG_SHOW_MAIN, 0, 0);
}

std::unique_ptr<OrvServer> StartIpcServer(Application& app, wxString* error) {
    const wxString service = IpcServicePath(error);
    // IpcServicePath has already written the reason to error.
    if (service.empty()) return nullptr;
    auto server = std::make_unique<OrvServer>(app);
    if (!server->Create(service)) {
        if (error) *error = wxString::Format("Cannot listen on \"%s\".", service);
        return nullptr;
    }
    return server;
}
