// SPDX-License-Identifier: GPL-3.0-or-later
#include "service_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// Runs a Python service as a child process and points the client's endpoint at it. The constructor
// takes the port from the child's first output line, and Use() installs it through UseEndpoint().
// What the child received comes back through the log file, which Requests() splits into lines and
// WaitForRequests() polls.
ServicePeer::ServicePeer(const std::string& answer) : logPath(dir.Utf8Path() + "/requests.log") {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    const std::string script =
        std::string(source ? source : ".") + "/tests/online/xmlrpc_service.py";
    // The system's interpreter when there is one: a wrapper found first on PATH may take
    // seconds to start.
    const std::string python =
        access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    process = std::make_unique<PeerProcess>(
        std::vector<std::string>{python, script, "--answer", answer, "--log", logPath});
    // atoi gives 0 for an empty line, so a service that did not start shows as port 0.
    port = std::atoi(process->FirstLine().c_str());
}

void ServicePeer::Use(const wxString& userId, double timeoutSeconds) const {
    UseEndpoint("127.0.0.1", port, userId, timeoutSeconds);
}

std::vector<std::string> ServicePeer::Requests() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadWholeFile(logPath));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool ServicePeer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The count is checked before the clock, so even a zero timeout looks at the log once.
    while (Requests().size() < count) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void ServicePeer::OpenGate() const {
    // The temporary stream closes at the end of the statement, so the file is written before the
    // call returns.
    std::ofstream(logPath + ".open") << "open\n";
}

int UnusedPort() {
    // Bind to a free port and let it go: nothing listens there afterwards.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind() picks a free one, which getsockname() reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

void UseEndpoint(const std::string& host, int port, const wxString& userId, double timeoutSeconds) {
    ServiceEndpoint endpoint;
    endpoint.host = host;
    endpoint.port = port;
    endpoint.timeoutSeconds = timeoutSeconds;
    endpoint.userId = userId;
    // Without this the endpoint would count as switched off and no request would be sent.
    endpoint.enabled = true;
    SetServiceEndpoint(endpoint);
}
