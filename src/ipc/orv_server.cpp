// SPDX-License-Identifier: GPL-3.0-or-later
#include "orv_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "command_frame.h"
#include "remote_command.h"

namespace {

using Clock = std::chrono::steady_clock;

// One open conversation on the serving thread.
struct Peer {
    // Not closed by Peer itself, which is moved between vectors; Serve closes it when the
    // conversation ends.
    int fd = -1;
    bool sameUser = false;
    // Fixed when the connection is accepted and not extended by arriving bytes, so a slow sender
    // cannot keep its place.
    Clock::time_point deadline;
    CommandFrameDecoder decoder;
};

// True when the process at the other end of the socket runs as this process's user. The
// socket's directory already keeps other users out; this also holds when the socket was
// reached some other way (a loosened directory, a descriptor passed on).
bool PeerIsSameUser(int fd) {
    struct ucred cred;
    socklen_t length = sizeof(cred);
    // Credentials that cannot be read count as another user's.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof(cred))
        return false;
    return cred.uid == geteuid();
}

void Answer(int fd, char answer) {
    // The peer may have gone or stopped reading: never wait, never SIGPIPE.
    const ssize_t ignored = send(fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    (void)ignored;
}

}  // namespace

OrvServer::OrvServer(Application& app) : m_app(app) {}

// The thread is woken through the pipe and joined before any descriptor is closed, since Serve
// polls them until it returns. m_path is set only once Create has succeeded, so only this server's
// own socket file is removed.
OrvServer::~OrvServer() {
    if (m_thread.joinable()) {
        const char stop = 0;
        const ssize_t ignored = write(m_wake[1], &stop, 1);
        (void)ignored;
        m_thread.join();
    }
    for (int fd : {m_listen, m_wake[0], m_wake[1]})
        if (fd >= 0) close(fd);
    if (!m_path.empty()) unlink(m_path.c_str());
}

bool OrvServer::Create(const wxString& socketPath) {
    if (m_listen >= 0) return false;
    const std::string path(socketPath.fn_str());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());

    // Non-blocking, so that the accept loop in Serve ends when no connection is waiting.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // The single-instance lock is held: a socket file left here belongs to a copy that died.
    struct stat st;
    // Only a socket is removed, and lstat does not follow a symbolic link; anything else at the
    // path stays and makes bind fail.
    if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) unlink(path.c_str());
    // The mode is tightened before listen, as nobody can connect until then. pipe2 comes last, so
    // a failure here leaves no pipe to close.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path.c_str(), 0600) != 0 || listen(fd, kMaxConnections) != 0 ||
        pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(fd);
        return false;
    }
    m_listen = fd;
    m_path = path;
    // Started last, because Serve uses m_listen and m_wake from its first round.
    m_thread = std::thread([this] { Serve(); });
    return true;
}

// Runs on m_thread, and one poll loop serves every conversation. Each round waits for the wake
// pipe, the listener, a peer or the nearest deadline, then feeds the peers, drops the finished
// ones and accepts new ones.
void OrvServer::Serve() {
    std::vector<Peer> peers;
    std::vector<pollfd> fds;
    char buffer[1024];
    for (;;) {
        // Rebuilt each round: slot 0 is the wake pipe, slot 1 the listener, and peers[i] sits at i
        // + 2.
        fds.clear();
        fds.push_back({m_wake[0], POLLIN, 0});
        fds.push_back({m_listen, POLLIN, 0});
        const Clock::time_point now = Clock::now();
        // Without peers there is no deadline, and poll waits until something happens.
        int wait = -1;
        for (const Peer& peer : peers) {
            fds.push_back({peer.fd, POLLIN, 0});
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(peer.deadline - now).count();
            // The cast drops fractions, so one is added: 2.7 ms left gives a wait of 3. Rounding
            // down would wake the loop just before the deadline and make it spin.
            const int ms = left < 0 ? 0 : static_cast<int>(left) + 1;
            if (wait < 0 || ms < wait) wait = ms;
        }
        // After EINTR the revents are still the zeros set above, so the round only checks
        // deadlines.
        if (poll(fds.data(), fds.size(), wait) < 0 && errno != EINTR) break;
        if (fds[0].revents != 0) break;  // told to stop

        // Conversations first, so the indices of fds still match peers.
        std::vector<Peer> kept;
        for (std::size_t i = 0; i < peers.size(); ++i) {
            Peer& peer = peers[i];
            bool done = false;
            if (fds[i + 2].revents != 0) {
                const ssize_t n = recv(peer.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                    done = true;  // gone before a whole request
                } else if (n > 0) {
                    switch (peer.decoder.Feed(buffer, static_cast<std::size_t>(n))) {
                        case CommandFrameDecoder::State::NeedMore:
                            break;
                        case CommandFrameDecoder::State::Complete: {
                            const std::string& topic = peer.decoder.Topic();
                            const bool known = topic == kTopicTranslate || topic == kTopicRaise;
                            // The user is checked only once the request is whole, so a stranger
                            // gets a refusal rather than silence.
                            const bool accepted = known && peer.sameUser;
                            if (accepted) {
                                const std::string text = peer.decoder.Text();
                                // Both strings are captured by value, because the peer and its
                                // decoder are gone by the time the event loop runs Carry. The
                                // answer therefore says that the request was queued, not that it
                                // was carried out.
                                CallAfter([this, topic, text] { Carry(topic, text); });
                            }
                            Answer(peer.fd, accepted ? kCommandAccepted : kCommandRefused);
                            done = true;
                            break;
                        }
                        case CommandFrameDecoder::State::Invalid:
                            Answer(peer.fd, kCommandRefused);
                            done = true;
                            break;
                    }
                }
            }
            // Checked even when bytes have just arrived; a peer out of time is closed without an
            // answer.
            if (!done && Clock::now() >= peer.deadline) done = true;
            if (done) {
                close(peer.fd);
            } else {
                kept.push_back(std::move(peer));
            }
        }
        peers.swap(kept);

        if (fds[1].revents != 0) {
            for (;;) {
                // Accepted sockets do not inherit the listener's flags on Linux, so they are given
                // again.
                const int fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0) break;
                if (static_cast<int>(peers.size()) >= kMaxConnections) {
                    // Busy with others: this one may try again.
                    Answer(fd, kCommandRefused);
                    close(fd);
                    continue;
                }
                Peer peer;
                peer.fd = fd;
                peer.sameUser = PeerIsSameUser(fd);
                peer.deadline = Clock::now() + std::chrono::seconds(kConnectionSeconds);
                peers.push_back(std::move(peer));
            }
        }
    }
    // Reached on a stop or a failed poll; conversations still open end unanswered.
    for (const Peer& peer : peers) close(peer.fd);
}

void OrvServer::Carry(const std::string& topic, const std::string& text) {
    // The decoder has already checked both strings as UTF-8, so the conversion does not fail.
    // Passing the sizes keeps a text that holds a NUL whole.
    HandleRemoteCommand(m_app, wxString::FromUTF8(topic.data(), topic.size()),
                        wxString::FromUTF8(text.data(), text.size()));
}
