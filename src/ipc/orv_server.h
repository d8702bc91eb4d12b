// The command server of the running copy: accepts conversations on the topics "translate" and
// "raise" only.
#pragma once

#include <wx/ipc.h>

class RemoteCommandTarget;

class OrvServer : public wxServer {
  public:
    // target null means the application.
    explicit OrvServer(RemoteCommandTarget* target = nullptr) : m_target(target) {}
    ~OrvServer() override = default;

    wxConnectionBase* OnAcceptConnection(const wxString& topic) override;

  private:
    RemoteCommandTarget* m_target;
};
