// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted XML-RPC service (xmlrpc_service.py) run for one test on a free loopback port,
// and the endpoint that points the program's threads at it.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "online/service_endpoint.h"
#include "peer_process.h"

class ServicePeer {
  public:
    // answer: "true", "false", "yes", "one", "advert-1251", "empty", "fault", "malformed",
    // "hang", "gated" (each call waits until OpenGate, then gets true), "drip" (the body a byte
    // every half second), "nested-N" (N arrays deep) or "bytes-N" (a string of N bytes).
    explicit ServicePeer(const std::string& answer);

    int Port() const { return port; }
    // Points the service threads at this peer.
    void Use(const wxString& userId = "user-7", double timeoutSeconds = 20.0) const;
    // The logged requests, one JSON line each.
    std::vector<std::string> Requests() const;
    // Waits until at least `count` requests were logged.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    void Stop() { process->Stop(); }
    // Lets the calls of a "gated" service through.
    void OpenGate() const;

  private:
    TempDir dir;
    std::string logPath;
    std::unique_ptr<PeerProcess> process;
    int port = 0;
};

// A loopback port where nothing listens.
int UnusedPort();

// Points the service threads at the endpoint.
void UseEndpoint(const std::string& host, int port, const wxString& userId, double timeoutSeconds);
