#include "orv_server.h"

#include "orv_server_connection.h"
#include "remote_command.h"

wxConnectionBase* OrvServer::OnAcceptConnection(const wxString& topic) {
    if (topic != kTopicTranslate && topic != kTopicRaise) return nullptr;
    return new OrvServerConnection(m_app);
}
