// SPDX-License-Identifier: GPL-3.0-or-later
// Where the online service is reached and who is asking: one record for the whole run, set on
// the GUI thread at start-up before any worker thread starts, read by the workers afterwards.
#pragma once

#include <wx/string.h>

#include <string>

// Used when no service host is named.
extern const char DefaultServiceHost[];

constexpr double kDefaultServiceTimeoutSeconds = 5.0;

struct ServiceEndpoint {
    std::string host;
    int port = 80;
    // Seconds a whole call may take before it is abandoned; a negative value waits for ever.
    // The answers are small: a service that takes longer is as good as absent.
    double timeoutSeconds = kDefaultServiceTimeoutSeconds;
    // Persistent anonymous user identifier sent with every call.
    wxString userId;
    // The user's consent. While false no service thread starts: nothing goes on the network and
    // no host name is resolved.
    bool enabled = false;
};

// Parses "host" or "host:port" (port 1..65535). On bad input returns false and leaves
// `endpoint` unchanged.
bool ParseServiceHost(const wxString& setting, ServiceEndpoint& endpoint);

// The endpoint the worker threads use.
void SetServiceEndpoint(const ServiceEndpoint& endpoint);
ServiceEndpoint GetServiceEndpoint();
