// One XML-RPC call to the online service, as every worker thread makes it, and the tally of
// finished worker threads.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstdint>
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

// Every service thread calls this first in Entry: the thread is counted as finished when it
// exits, after the threading library's own clean-up, so tests can wait for a thread to be gone.
// The program itself never waits.
void CountServiceThreadAtExit();
std::uint64_t FinishedServiceThreads();
// True when at least `count` threads have finished within the timeout.
bool WaitForFinishedServiceThreads(std::uint64_t count, std::chrono::milliseconds timeout);
