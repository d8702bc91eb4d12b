// SPDX-License-Identifier: GPL-3.0-or-later
#include "service_endpoint.h"

#include <mutex>

const char DefaultServiceHost[] = "services.orvik.org";

namespace {

std::mutex& EndpointMutex() {
    static std::mutex m;
    return m;
}

ServiceEndpoint& CurrentEndpoint() {
    static ServiceEndpoint endpoint{DefaultServiceHost, 80, kDefaultServiceTimeoutSeconds,
                                    wxString()};
    return endpoint;
}

bool IsHostCharacter(wxUniChar c) {
    // Letters, digits, '-' and '.' of a DNS name or a dotted IPv4 address; nothing that could
    // carry a path, a user or a second header into the request.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

}  // namespace

bool ParseServiceHost(const wxString& setting, ServiceEndpoint& endpoint) {
    wxString value = setting;
    value.Trim(true).Trim(false);
    wxString host = value;
    long port = 80;
    const int colon = value.Find(':');
    if (colon != wxNOT_FOUND) {
        host = value.Left(colon);
        const wxString portText = value.Mid(colon + 1);
        if (portText.empty() || !portText.ToLong(&port) || port < 1 || port > 65535) return false;
        for (wxUniChar c : portText) {
            if (c < '0' || c > '9') return false;
        }
    }
    if (host.empty()) return false;
    for (wxUniChar c : host) {
        if (!IsHostCharacter(c)) return false;
    }
    endpoint.host = host.ToStdString();
    endpoint.port = static_cast<int>(port);
    return true;
}

void SetServiceEndpoint(const ServiceEndpoint& endpoint) {
    std::lock_guard<std::mutex> hold(EndpointMutex());
    ServiceEndpoint& current = CurrentEndpoint();
    current = endpoint;
    // A deep copy, so no worker shares string storage with the caller.
    current.userId = endpoint.userId.Clone();
}

ServiceEndpoint GetServiceEndpoint() {
    std::lock_guard<std::mutex> hold(EndpointMutex());
    ServiceEndpoint copy = CurrentEndpoint();
    copy.userId = CurrentEndpoint().userId.Clone();
    return copy;
}
