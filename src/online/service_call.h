// SPDX-License-Identifier: GPL-3.0-or-later
// One XML-RPC call to the online service, as every worker thread makes it, and the hook that
// lets an observer follow the worker threads.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

namespace XmlRpc {
class XmlRpcValue;
}

// The most bytes a text parameter may take on the wire.
constexpr std::size_t MaxWireBytes = 127;

// The text as UTF-8 (what the request's XML declares), cut to at most MaxWireBytes bytes at a
// character boundary, never inside a multibyte sequence.
std::string ToWireString(const wxString& text);

// Calls `method` at `uri` of the configured service. True only when an answer came back that is
// not a fault; `result` then holds it. Never throws; failures are silent.
bool CallService(const char* uri, const char* method, const XmlRpc::XmlRpcValue& params,
                 XmlRpc::XmlRpcValue& result);

// Every service thread calls ServiceThreadStarted first in Entry, on its own thread. It calls the
// observer, when one is set, there: tests set one that counts the thread as finished when it
// exits. The program sets none and never waits for its threads.
using ServiceThreadObserver = void (*)();
void SetServiceThreadObserver(ServiceThreadObserver observer);
void ServiceThreadStarted();
