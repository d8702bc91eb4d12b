// SPDX-License-Identifier: GPL-3.0-or-later
#include "service_call.h"

#include <XmlRpc.h>

#include <atomic>

#include "bounded_client.h"
#include "service_endpoint.h"

std::string ToWireString(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string bytes(utf8.data(), utf8.length());
    if (bytes.size() <= MaxWireBytes) return bytes;
    // This index exists because the string is longer than the limit. With 126 ASCII bytes before a
    // three-byte character, byte 127 is a continuation byte and byte 126 the lead, so the cut
    // falls at 126 and the character goes whole.
    std::size_t cut = MaxWireBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character that does
    // not fit whole.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
    bytes.resize(cut);
    return bytes;
}

bool CallService(const char* uri, const char* method, const XmlRpc::XmlRpcValue& params,
                 XmlRpc::XmlRpcValue& result) {
    // A copy of its own, so the host's characters stay valid for the whole call without holding
    // the endpoint's lock.
    const ServiceEndpoint endpoint = GetServiceEndpoint();
    try {
        BoundedXmlRpcClient client(endpoint.host.c_str(), endpoint.port, uri,
                                   endpoint.timeoutSeconds);
        const bool answered = client.execute(method, params, result, endpoint.timeoutSeconds);
        const bool ok = answered && !client.isFault();
        client.close();
        return ok;
    } catch (const XmlRpc::XmlRpcException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {
std::atomic<ServiceThreadObserver> observer{nullptr};
}  // namespace

void SetServiceThreadObserver(ServiceThreadObserver newObserver) {
    observer = newObserver;
}

void ServiceThreadStarted() {
    // Loaded once, so the pointer tested is the pointer called even if another thread changes the
    // observer in between.
    if (const ServiceThreadObserver call = observer) call();
}
