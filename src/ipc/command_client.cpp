// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_client.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "command_frame.h"

namespace {

// Closes the socket when it goes.
class SocketHandle {
  public:
    explicit SocketHandle(int fd) : m_fd(fd) {}
    ~SocketHandle() {
        if (m_fd >= 0) close(m_fd);
    }
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    int Get() const { return m_fd; }

  private:
    int m_fd;
};

}  // namespace

CommandResult SendCommand(const wxString& socketPath, const std::string& topic,
                          const std::string& utf8Text, int timeoutSeconds) {
    const std::string frame = EncodeCommandFrame(topic, utf8Text);
    // An empty frame means the request cannot be encoded, so it is refused without a connection
    // being tried.
    if (frame.empty()) return CommandResult::Refused;
    const std::string path(socketPath.fn_str());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that fills sun_path completely is turned down too: the zeroed address must keep one
    // byte as the closing NUL.
    if (path.empty() || path.size() >= sizeof address.sun_path) return CommandResult::NoAnswer;
    std::memcpy(address.sun_path, path.data(), path.size());

    SocketHandle fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.Get() < 0) return CommandResult::NoAnswer;
    timeval limit{};
    limit.tv_sec = timeoutSeconds;
    // Set before connect, so that no later call can block for ever; each limit bounds a single
    // call, and one that runs out ends as NoAnswer.
    setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return CommandResult::NoAnswer;

    std::size_t sent = 0;
    while (sent < frame.size()) {
        // send may take only part of the frame, so the next round goes on from sent. MSG_NOSIGNAL
        // turns a vanished peer into an error instead of a SIGPIPE.
        const ssize_t n = send(fd.Get(), frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return CommandResult::NoAnswer;
        sent += static_cast<std::size_t>(n);
    }
    char answer = 0;
    ssize_t n;
    do {
        n = recv(fd.Get(), &answer, 1, 0);
    } while (n < 0 && errno == EINTR);
    // 0 means the connection was closed without an answer, -1 an error or a timeout.
    if (n != 1) return CommandResult::NoAnswer;
    return answer == kCommandAccepted ? CommandResult::Accepted : CommandResult::Refused;
}
