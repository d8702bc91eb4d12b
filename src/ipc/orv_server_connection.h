// One conversation with a starting copy of the program: carries out its execute requests, but
// only for a peer process of the same user.
#pragma once

#include <wx/ipc.h>

class RemoteCommandTarget;

class OrvServerConnection : public wxConnection {
  public:
    explicit OrvServerConnection(RemoteCommandTarget& target) : m_target(target) {}
    ~OrvServerConnection() override = default;

    bool OnExecute(const wxString& topic, const void* data, size_t size,
                   wxIPCFormat format) override;

  private:
    // True when the process at the other end of the socket runs as this process's user.
    bool PeerIsSameUser() const;

    RemoteCommandTarget& m_target;
};
