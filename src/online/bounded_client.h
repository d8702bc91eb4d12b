// SPDX-License-Identifier: GPL-3.0-or-later
// An XML-RPC client that refuses answers it should not have to hold: any answer is read up to a
// fixed size, and its nesting is measured before the library's recursive parser sees it. It makes
// its own connection: the library's resolves the host with gethostbyname, which is not safe on
// more than one thread, and knows only IPv4.
#pragma once

#include <XmlRpc.h>

#include <cstddef>
#include <string_view>

// Headers and body together; the service's answers are a few hundred bytes.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
// Elements open at once; a real answer nests five or six deep.
constexpr int kMaxAnswerDepth = 64;

// True when no element of the XML text lies more than maxDepth elements deep. Only the tags are
// looked at: declarations, comments and self-closing tags open nothing.
bool XmlNestingWithin(std::string_view xml, int maxDepth);

class BoundedXmlRpcClient : public XmlRpc::XmlRpcClient {
  public:
    // The connection, found through getaddrinfo, is tried address by address, each for at
    // most connectSeconds.
    BoundedXmlRpcClient(const char* host, int port, const char* uri, double connectSeconds)
        : XmlRpc::XmlRpcClient(host, port, uri), m_connectSeconds(connectSeconds) {}

  protected:
    bool doConnect() override;
    bool readHeader() override;
    bool readResponse() override;
    bool parseResponse(XmlRpc::XmlRpcValue& result) override;

  private:
    // Appends what the socket has now; false on an error or when the answer outgrows its cap.
    bool ReadAvailable(std::string& into);

    double m_connectSeconds;
};
