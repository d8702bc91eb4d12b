// The command server of the running copy: accepts conversations on the topics "translate" and
// "raise" only.
#pragma once

#include <wx/ipc.h>

class Application;

class OrvServer : public wxServer {
  public:
    // The commands act on app, which outlives the server.
    explicit OrvServer(Application& app) : m_app(app) {}
    ~OrvServer() override = default;

    wxConnectionBase* OnAcceptConnection(const wxString& topic) override;

  private:
    Application& m_app;
};
