#include "bounded_client.h"

#include <unistd.h>

#include <cerrno>

bool XmlNestingWithin(std::string_view xml, int maxDepth) {
    int depth = 0;
    std::size_t at = 0;
    while ((at = xml.find('<', at)) != std::string_view::npos) {
        // Comments and character data may hold anything, tags included.
        const std::string_view rest = xml.substr(at);
        const char* end = rest.rfind("<!--", 0) == 0        ? "-->"
                          : rest.rfind("<![CDATA[", 0) == 0 ? "]]>"
                                                            : nullptr;
        if (end) {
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
            if (depth > 0) --depth;
        } else if (tag.back() != '/' && ++depth > maxDepth) {
            return false;
        }
    }
    return true;
}

bool BoundedXmlRpcClient::ReadAvailable(std::string& into) {
    char buffer[4096];
    for (;;) {
        if (_header.size() + _response.size() > kMaxAnswerBytes) return false;
        const ssize_t got = ::read(getfd(), buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            _eof = true;
            return true;
        } else if (errno == EINTR) {
            continue;
        } else {
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
    }
}

bool BoundedXmlRpcClient::readHeader() {
    // Returning false drops the connection from the dispatcher; execute() then sees a state
    // other than IDLE and fails the call.
    if (!ReadAvailable(_header) || (_eof && _header.empty())) return false;
    if (!parseHeader()) return false;
    if (_connectionState == READ_RESPONSE &&
        (_contentLength < 0 || static_cast<std::size_t>(_contentLength) > kMaxAnswerBytes))
        return false;
    return true;
}

bool BoundedXmlRpcClient::readResponse() {
    if (_response.size() < static_cast<std::size_t>(_contentLength)) {
        if (!ReadAvailable(_response)) return false;
        if (_response.size() < static_cast<std::size_t>(_contentLength)) return !_eof;
    }
    _connectionState = IDLE;
    return false;  // done: stops the dispatcher
}

bool BoundedXmlRpcClient::parseResponse(XmlRpc::XmlRpcValue& result) {
    // The library parses nested values by recursion on the calling thread's stack.
    if (!XmlNestingWithin(_response, kMaxAnswerDepth)) return false;
    return XmlRpc::XmlRpcClient::parseResponse(result);
}
