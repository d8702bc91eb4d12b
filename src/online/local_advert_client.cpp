// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_advert_client.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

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
    // The length counts UTF-8 bytes, not characters: "fetchad" goes as 07 00 00 00 and then its
    // seven bytes.
    AppendUint32(out, static_cast<std::uint32_t>(utf8.length()));
    out.append(utf8.data(), utf8.length());
}

}  // namespace

LocalAdvertClient::Descriptor::~Descriptor() {
    if (m_fd >= 0) close(m_fd);
}

// Closes the socket held so far, then takes the other's and leaves -1 behind, so that each socket
// has one owner and is closed once. Assigning a fresh Descriptor() is therefore how the client
// closes m_socket.
LocalAdvertClient::Descriptor& LocalAdvertClient::Descriptor::operator=(
    Descriptor&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

LocalAdvertClient::LocalAdvertClient(long timeoutSeconds) : m_timeoutSeconds(timeoutSeconds) {}

LocalAdvertClient::~LocalAdvertClient() = default;

bool LocalAdvertClient::Connect(const wxString& socketPath, const wxString& topic) {
    const wxScopedCharBuffer path = socketPath.fn_str();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for a final NUL, which comes from the zeroed address and not from
    // the copy. With the 108-byte sun_path of Linux the longest path accepted is 107 bytes.
    if (path.length() == 0 || path.length() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.length());

    // Held locally until the connection stands: a return before the move closes this socket and
    // leaves m_socket as it was.
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return false;
    timeval limit{};
    limit.tv_sec = m_timeoutSeconds;
    // Set before connect, because on Linux the send limit bounds that wait too. The limits hold
    // for each system call, not for the whole conversation, and a limit of zero would mean waiting
    // without end.
    setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return false;
    }
    m_socket = std::move(fd);

    std::string message(1, static_cast<char>(IpcConnect));
    AppendString(message, topic);
    unsigned char reply = 0;
    // The peer accepts the topic by sending the connect code back; any other code, or silence
    // until the limit, ends the attempt with the socket closed.
    if (!Send(message) || !Receive(&reply, 1) || reply != IpcConnect) {
        m_socket = Descriptor();
        return false;
    }
    return true;
}

// Sends the request code, the item and one format byte, then expects a reply code, a 32-bit size
// and that many bytes. `data` is meaningful only on true, as a read that breaks off leaves it
// partly filled. Failure keeps the socket open until Disconnect or the destructor.
bool LocalAdvertClient::Request(const wxString& item, wxIPCFormat format, std::string& data) {
    if (!m_socket) return false;
    std::string message(1, static_cast<char>(IpcRequest));
    AppendString(message, item);
    message += static_cast<char>(format);
    unsigned char reply = 0;
    if (!Send(message) || !Receive(&reply, 1) || reply != IpcRequestReply) return false;
    unsigned char sizeBytes[4];
    if (!Receive(sizeBytes, sizeof sizeBytes)) return false;
    // Little-endian: bytes 00 04 00 00 give 4 << 8 = 1024. The top byte is widened first, since
    // shifting 128 or more by 24 would not fit a signed int.
    const std::uint32_t size = sizeBytes[0] | (sizeBytes[1] << 8) | (sizeBytes[2] << 16) |
                               (static_cast<std::uint32_t>(sizeBytes[3]) << 24);
    // Checked before the buffer is sized, so a huge claimed size allocates nothing.
    if (size > MaxReplyBytes) return false;
    data.assign(size, '\0');
    return size == 0 || Receive(&data[0], size);
}

void LocalAdvertClient::Disconnect() {
    if (!m_socket) return;
    Send(std::string(1, static_cast<char>(IpcDisconnect)));
    m_socket = Descriptor();
}

bool LocalAdvertClient::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // No SIGPIPE when the peer has gone: the write just fails.
        const ssize_t n =
            ::send(m_socket.Get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool LocalAdvertClient::Receive(void* buffer, std::size_t size) {
    char* out = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < size) {
        // Ends with EAGAIN when the time limit passes without data.
        const ssize_t n = ::recv(m_socket.Get(), out + got, size - got, 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the peer closed its end; a reply cut short is a failure.
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}
