// One conversation with a starting copy of the program: carries out its execute requests, but
// only for a peer process of the same user.
#pragma once

#include <wx/ipc.h>

class Application;

class OrvServerConnection : public wxConnection {
  public:
    explicit OrvServerConnection(Application& app) : m_app(app) {}
    ~OrvServerConnection() override = default;

    bool OnExecute(const wxString& topic, const void* data, size_t size,
                   wxIPCFormat format) override;

  private:
    // True when the process at the other end of the socket runs as this process's user.
    bool PeerIsSameUser() const;

    Application& m_app;
};
