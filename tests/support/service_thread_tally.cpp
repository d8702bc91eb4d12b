// SPDX-License-Identifier: GPL-3.0-or-later
#include "service_thread_tally.h"

#include <condition_variable>
#include <mutex>

#include "online/service_call.h"

namespace {

struct Tally {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t finished = 0;
};

Tally& ThreadTally() {
    // Never destroyed: a detached thread may finish while the process is exiting.
    static Tally* tally = new Tally;
    return *tally;
}

// Destroyed when its thread exits.
struct ExitMark {
    ~ExitMark() {
        Tally& tally = ThreadTally();
        {
            std::lock_guard<std::mutex> hold(tally.mutex);
            ++tally.finished;
        }
        tally.changed.notify_all();
    }
};

void CountAtExit() {
    thread_local ExitMark mark;
    static_cast<void>(&mark);
}

// Set before main(), so that no thread a test starts goes uncounted.
const bool kObserving = [] {
    SetServiceThreadObserver(CountAtExit);
    return true;
}();

}  // namespace

std::uint64_t FinishedServiceThreads() {
    static_cast<void>(kObserving);
    Tally& tally = ThreadTally();
    std::lock_guard<std::mutex> hold(tally.mutex);
    return tally.finished;
}

bool WaitForFinishedServiceThreads(std::uint64_t count, std::chrono::milliseconds timeout) {
    Tally& tally = ThreadTally();
    std::unique_lock<std::mutex> hold(tally.mutex);
    return tally.changed.wait_for(hold, timeout, [&] { return tally.finished >= count; });
}
