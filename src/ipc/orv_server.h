// SPDX-License-Identifier: GPL-3.0-or-later
// The command server of the running copy: listens on the command socket and accepts requests on
// the topics "translate" and "raise" from processes of the same user.
//
// The socket is served on a thread of its own, so a peer that sends slowly, claims a huge
// length or says nothing never holds up the GUI: each connection gets at most kMaxCommandBytes
// and kConnectionSeconds, at most kMaxConnections are open at once, and a complete request is
// handed to the GUI thread to carry out.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <string>
#include <thread>

class Application;

class OrvServer : public wxEvtHandler {
  public:
    static constexpr int kConnectionSeconds = 3;
    static constexpr int kMaxConnections = 8;

    // The commands act on app, which outlives the server.
    explicit OrvServer(Application& app);
    // Stops serving and removes the socket file.
    ~OrvServer() override;
    OrvServer(const OrvServer&) = delete;
    OrvServer& operator=(const OrvServer&) = delete;

    // Listens on the socket path (a stale socket file there is replaced) and starts serving.
    // False when the socket cannot be made.
    bool Create(const wxString& socketPath);

  private:
    void Serve();
    // Carries out a request on the GUI thread.
    void Carry(const std::string& topic, const std::string& text);

    Application& m_app;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::string m_path;
    std::thread m_thread;
};
