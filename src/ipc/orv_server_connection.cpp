#include "orv_server_connection.h"

#include <sys/socket.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/socket.h>

#include "remote_command.h"

bool OrvServerConnection::OnExecute(const wxString& topic, const void* data, size_t size,
                                    wxIPCFormat) {
    // The socket's directory already keeps other users out; this also holds when the socket
    // was reached some other way (a loosened directory, a descriptor passed on).
    if (!PeerIsSameUser()) {
        wxLogDebug("IPC: refused a command from another user");
        return false;
    }
    return HandleRemoteCommand(m_app, topic, data, size);
}

bool OrvServerConnection::PeerIsSameUser() const {
    if (!m_sock) return false;
    const int fd = static_cast<int>(m_sock->GetSocket());
    struct ucred cred;
    socklen_t length = sizeof(cred);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof(cred))
        return false;
    return cred.uid == geteuid();
}
