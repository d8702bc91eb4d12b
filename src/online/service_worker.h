// SPDX-License-Identifier: GPL-3.0-or-later
// The one thread that makes the service's calls, one after another. Calls wait in a queue of
// bounded length: when it is full, the oldest waiting call is dropped, so a flood of requests
// can neither pile up threads nor memory. The thread ends when the queue is empty and starts
// again with the next call.
#pragma once

#include <cstddef>
#include <functional>

// Calls that may wait; one more may be running.
constexpr std::size_t kMaxQueuedServiceCalls = 32;

// Queues the call for the worker thread, starting the thread when none runs. A call that cannot
// get a thread stays queued for the next one.
void PostServiceCall(std::function<void()> call);

// Calls queued or running; 0 once the worker is idle.
std::size_t PendingServiceCalls();
