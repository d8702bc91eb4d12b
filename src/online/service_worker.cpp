// SPDX-License-Identifier: GPL-3.0-or-later
#include "service_worker.h"

#include <wx/thread.h>

#include <deque>
#include <mutex>

#include "service_call.h"

namespace {

// The mutex guards the other three fields, which the posting threads and the worker share.
struct WorkQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> calls;
    bool running = false;  // a worker thread exists and will look at the queue again
    bool busy = false;     // it is inside a call
};

WorkQueue& Queue() {
    // Never destroyed: the worker may still be inside a call while the process exits.
    static WorkQueue* queue = new WorkQueue;
    return *queue;
}

class ServiceWorkerThread : public wxThread {
  public:
    ServiceWorkerThread() : wxThread(wxTHREAD_DETACHED) {}

  protected:
    ExitCode Entry() override {
        ServiceThreadStarted();
        WorkQueue& queue = Queue();
        for (;;) {
            std::function<void()> call;
            {
                std::lock_guard<std::mutex> hold(queue.mutex);
                // Clearing `busy`, finding the queue empty and clearing `running` happen under one
                // lock. A call posted meanwhile is thus either seen here or finds `running` false
                // and starts a new thread; it cannot fall between.
                queue.busy = false;
                if (queue.calls.empty()) {
                    queue.running = false;
                    return 0;
                }
                call = std::move(queue.calls.front());
                queue.calls.pop_front();
                queue.busy = true;
            }
            // Made without the lock, so PostServiceCall does not wait for the network.
            call();
        }
    }
};

}  // namespace

void PostServiceCall(std::function<void()> call) {
    WorkQueue& queue = Queue();
    std::lock_guard<std::mutex> hold(queue.mutex);
    if (queue.calls.size() >= kMaxQueuedServiceCalls) queue.calls.pop_front();
    queue.calls.push_back(std::move(call));
    if (queue.running) return;
    auto* thread = new ServiceWorkerThread;
    // The lock is still held, so a new worker cannot look at the queue before `running` is set
    // below. On failure `running` stays false and the next post tries again. A detached thread
    // that never ran does not delete itself, hence the delete.
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
        delete thread;
        return;
    }
    queue.running = true;
}

std::size_t PendingServiceCalls() {
    WorkQueue& queue = Queue();
    std::lock_guard<std::mutex> hold(queue.mutex);
    return queue.calls.size() + (queue.busy ? 1 : 0);
}
