#include "local_advert_client.h"

#include <wx/sckaddr.h>
#include <wx/socket.h>

#include <cstdint>

namespace {

// Message codes of the wxWidgets IPC protocol (fixed by that library for compatibility).
enum IpcCode : unsigned char {
    IpcRequest = 2,
    IpcRequestReply = 8,
    IpcFail = 9,
    IpcConnect = 10,
    IpcDisconnect = 11,
};

// A peer cannot make us hold a reply larger than this.
constexpr std::uint32_t MaxReplyBytes = 1 << 20;

void AppendUint32(std::string& out, std::uint32_t value) {
    // Little-endian, as wxDataOutputStream writes by default.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Strings go as a 32-bit length and their UTF-8 bytes.
void AppendString(std::string& out, const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    AppendUint32(out, static_cast<std::uint32_t>(utf8.length()));
    out.append(utf8.data(), utf8.length());
}

}  // namespace

void LocalAdvertClient::SocketDeleter::operator()(wxSocketClient* s) const {
    s->Destroy();
}

LocalAdvertClient::LocalAdvertClient(long timeoutSeconds) : timeoutSeconds(timeoutSeconds) {}

LocalAdvertClient::~LocalAdvertClient() = default;

bool LocalAdvertClient::Connect(const wxString& socketPath, const wxString& topic) {
    // Blocking mode is what makes a wxWidgets socket usable off the main thread.
    socket.reset(new wxSocketClient(wxSOCKET_BLOCK | wxSOCKET_WAITALL));
    socket->SetTimeout(timeoutSeconds);
    wxUNIXaddress address;
    address.Filename(socketPath);
    if (!socket->Connect(address, true)) {
        socket.reset();
        return false;
    }
    std::string message(1, static_cast<char>(IpcConnect));
    AppendString(message, topic);
    unsigned char reply = 0;
    if (!Send(message) || !Receive(&reply, 1) || reply != IpcConnect) {
        socket.reset();
        return false;
    }
    return true;
}

bool LocalAdvertClient::Request(const wxString& item, wxIPCFormat format, std::string& data) {
    if (!socket) return false;
    std::string message(1, static_cast<char>(IpcRequest));
    AppendString(message, item);
    message += static_cast<char>(format);
    unsigned char reply = 0;
    if (!Send(message) || !Receive(&reply, 1) || reply != IpcRequestReply) return false;
    unsigned char sizeBytes[4];
    if (!Receive(sizeBytes, sizeof sizeBytes)) return false;
    const std::uint32_t size = sizeBytes[0] | (sizeBytes[1] << 8) | (sizeBytes[2] << 16) |
                               (static_cast<std::uint32_t>(sizeBytes[3]) << 24);
    if (size > MaxReplyBytes) return false;
    data.assign(size, '\0');
    return size == 0 || Receive(&data[0], size);
}

void LocalAdvertClient::Disconnect() {
    if (!socket) return;
    Send(std::string(1, static_cast<char>(IpcDisconnect)));
    socket.reset();
}

bool LocalAdvertClient::Send(const std::string& bytes) {
    socket->Write(bytes.data(), static_cast<wxUint32>(bytes.size()));
    return !socket->Error() && socket->LastWriteCount() == bytes.size();
}

bool LocalAdvertClient::Receive(void* buffer, std::size_t size) {
    socket->Read(buffer, static_cast<wxUint32>(size));
    return !socket->Error() && socket->LastReadCount() == size;
}
