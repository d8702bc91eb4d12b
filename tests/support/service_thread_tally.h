// SPDX-License-Identifier: GPL-3.0-or-later
// The tally of finished online-service threads, so that a test can wait for a thread to be
// gone. Linking it sets the service-thread observer: each thread is counted when it exits,
// after the threading library's own clean-up.
#pragma once

#include <chrono>
#include <cstdint>

std::uint64_t FinishedServiceThreads();
// True when at least `count` threads have finished within the timeout.
bool WaitForFinishedServiceThreads(std::uint64_t count, std::chrono::milliseconds timeout);
