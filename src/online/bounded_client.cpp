// SPDX-License-Identifier: GPL-3.0-or-later
#include "bounded_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

// Carries an XML-RPC call over a non-blocking socket while limiting the connection time per
// address, the size of the answer and the depth of its XML. doConnect supplies the socket,
// readHeader and then readResponse collect the answer through ReadAvailable, and parseResponse
// measures the nesting before the base class parses the body. The read steps return true to wait
// for more data and false to stop; the connection state tells a finished answer from a failed one.
bool XmlNestingWithin(std::string_view xml, int maxDepth) {
    int depth = 0;
    std::size_t at = 0;
    while ((at = xml.find('<', at)) != std::string_view::npos) {
        // Comments and character data may hold anything, tags included.
        const std::string_view rest = xml.substr(at);
        // rfind with position 0 tests only the start of the text, so it serves as a prefix check.
        const char* end = rest.rfind("<!--", 0) == 0        ? "-->"
                          : rest.rfind("<![CDATA[", 0) == 0 ? "]]>"
                                                            : nullptr;
        if (end) {
            // Skipping four characters keeps the dashes of "<!--" from counting as part of the end
            // mark. Both end marks are three characters long, hence the 3 added below.
            const std::size_t after = xml.find(end, at + 4);
            if (after == std::string_view::npos) return true;
            at = after + 3;
            continue;
        }
        const std::size_t close = xml.find('>', at + 1);
        if (close == std::string_view::npos) return true;  // unfinished: the parser rejects it
        const std::string_view tag = xml.substr(at + 1, close - at - 1);
        at = close + 1;
        if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
        if (tag[0] == '/') {
            // A stray closing tag at depth zero is ignored; a negative depth would let later
            // elements nest deeper than maxDepth.
            if (depth > 0) --depth;
        } else if (tag.back() != '/' && ++depth > maxDepth) {
            return false;
        }
    }
    return true;
}

namespace {

struct AddressListDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// A non-blocking socket connected to the address within the time, or -1.
int ConnectWithin(const addrinfo& address, int timeoutMs) {
    // Non-blocking, so connect returns at once with EINPROGRESS and poll can limit the wait.
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd < 0) return -1;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
    if (errno == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        int ready;
        while ((ready = ::poll(&wait, 1, timeoutMs)) < 0 && errno == EINTR) {
        }
        // A socket also becomes writable when its connection attempt fails; SO_ERROR tells the two
        // apart.
        int error = 0;
        socklen_t length = sizeof error;
        if (ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
            error == 0)
            return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

bool BoundedXmlRpcClient::doConnect() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(_host.c_str(), std::to_string(_port).c_str(), &hints, &found) != 0)
        return false;
    const std::unique_ptr<addrinfo, AddressListDeleter> addresses(found);
    // A negative time becomes -1, which makes poll wait without limit; 2.5 seconds become 2500 ms.
    // The cap of an hour keeps the product within an int.
    const int timeoutMs =
        m_connectSeconds < 0 ? -1 : static_cast<int>(std::min(m_connectSeconds, 3600.0) * 1000);
    for (const addrinfo* address = found; address; address = address->ai_next) {
        const int fd = ConnectWithin(*address, timeoutMs);
        if (fd >= 0) {
            setfd(fd);
            return true;
        }
    }
    return false;
}

bool BoundedXmlRpcClient::ReadAvailable(std::string& into) {
    char buffer[4096];
    for (;;) {
        // Checked before each read, so the buffers can pass the cap by at most one 4096-byte block
        // before the answer is refused.
        if (_header.size() + _response.size() > kMaxAnswerBytes) return false;
        const ssize_t got = ::read(getfd(), buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            // The end of the stream is not an error here; the callers decide from _eof whether the
            // answer is complete.
            _eof = true;
            return true;
        } else if (errno == EINTR) {
            continue;
        } else {
            // EAGAIN means the socket is drained for now, and what was read so far stays in the
            // buffer.
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
    }
}

bool BoundedXmlRpcClient::readHeader() {
    // Returning false drops the connection from the dispatcher; execute() then sees a state
    // other than IDLE and fails the call.
    if (!ReadAvailable(_header) || (_eof && _header.empty())) return false;
    if (!parseHeader()) return false;
    // Refusing a negative length here matters to readResponse, whose cast to an unsigned type
    // would turn it into a huge one.
    if (_connectionState == READ_RESPONSE &&
        (_contentLength < 0 || static_cast<std::size_t>(_contentLength) > kMaxAnswerBytes))
        return false;
    return true;
}

bool BoundedXmlRpcClient::readResponse() {
    if (_response.size() < static_cast<std::size_t>(_contentLength)) {
        if (!ReadAvailable(_response)) return false;
        // With 120 of 300 bytes present this waits for more, unless the peer has closed: then
        // false leaves the state short of IDLE and the call fails.
        if (_response.size() < static_cast<std::size_t>(_contentLength)) return !_eof;
    }
    _connectionState = IDLE;
    return false;  // done: stops the dispatcher
}

bool BoundedXmlRpcClient::parseResponse(XmlRpc::XmlRpcValue& result) {
    // The library parses nested values by recursion on the calling thread's stack.
    if (!XmlNestingWithin(_response, kMaxAnswerDepth)) return false;
    // Reached with at most 64 elements open at once; a sixty-fifth has already failed the call.
    return XmlRpc::XmlRpcClient::parseResponse(result);
}
