// SPDX-License-Identifier: GPL-3.0-or-later
// A local advert program for the tests: holds the "orvik.ads_server" lock and serves the
// "fetchad" topic on the per-user socket, as scripted by its arguments:
//   answer TEXT   replies TEXT (UTF-8, with its terminating NUL, as wx text replies go)
//   nodata        replies nothing
//   refuse        turns every conversation down
//   lock-only     holds the lock but serves nothing
//   stall         accepts the conversation but never answers the request
// Every conversation and request is appended to LOG. Prints "ready" once it serves.
#include <wx/app.h>
#include <wx/ipc.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ipc/ipc_directory.h"
#include "online/fetch_ad_thread.h"

namespace {

std::string logPath;

void Log(const wxString& line) {
    if (FILE* f = std::fopen(logPath.c_str(), "a")) {
        std::fprintf(f, "%s\n", static_cast<const char*>(line.utf8_str()));
        std::fclose(f);
    }
}

class AdvertConnection : public wxConnection {
  public:
    AdvertConnection(const wxString& mode, const std::string& reply) : mode(mode), reply(reply) {}
    const void* OnRequest(const wxString& topic, const wxString& item, size_t* size,
                          wxIPCFormat format) override {
        Log(wxString::Format("request %s %s %d", topic, item, static_cast<int>(format)));
        if (mode == "nodata") return nullptr;
        if (mode == "stall") wxSleep(3600);
        *size = reply.size() + 1;
        return reply.c_str();
    }

  private:
    wxString mode;
    std::string reply;
};

class AdvertServer : public wxServer {
  public:
    AdvertServer(const wxString& mode, const std::string& reply) : mode(mode), reply(reply) {}
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
        Log("connect " + topic);
        if (mode == "refuse" || topic != AdvertTopic) return nullptr;
        return new AdvertConnection(mode, reply);
    }

  private:
    wxString mode;
    std::string reply;
};

}  // namespace

class AdvertSourceApp : public wxAppConsole {
  public:
    bool OnInit() override {
        if (argc < 3) return false;
        const wxString mode = argv[1];
        logPath = std::string(argv[2].utf8_str());
        const std::string reply = argc > 3 ? std::string(argv[3].utf8_str()) : std::string();
        lock = std::make_unique<wxSingleInstanceChecker>();
        if (!CreateAdvertServerLock(*lock) || lock->IsAnotherRunning()) return false;
        if (mode != "lock-only") {
            server = std::make_unique<AdvertServer>(mode, reply);
            if (!server->Create(UserIpcSocketPath(AdvertServiceName))) return false;
        }
        std::printf("ready\n");
        std::fflush(stdout);
        return true;
    }

  private:
    std::unique_ptr<wxSingleInstanceChecker> lock;
    std::unique_ptr<AdvertServer> server;
};

wxIMPLEMENT_APP_CONSOLE(AdvertSourceApp);
