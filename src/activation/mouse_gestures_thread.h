// SPDX-License-Identifier: GPL-3.0-or-later
// The background thread that samples the cursor every 40 ms while the mouse moves and reports
// each recognised gesture with the point where it began. While the mouse rests it sleeps until
// the platform says the pointer has moved; where the platform cannot say, it samples all the time.
#pragma once

#include <wx/gdicmn.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class Platform;
class PointerMotionWatch;

// Owns its thread: the thread runs from Start() until Stop() or the destructor, both of which
// wait for it to end. So whatever the report reaches only has to outlive this object.
class MouseGesturesThread {
  public:
    using Report = std::function<void(const wxPoint& point)>;

    // report runs on the sampling thread; it must only queue work for the GUI thread. The
    // platform outlives this object.
    MouseGesturesThread(Platform& platform, Report report);
    ~MouseGesturesThread();
    MouseGesturesThread(const MouseGesturesThread&) = delete;
    MouseGesturesThread& operator=(const MouseGesturesThread&) = delete;

    // False when the thread cannot be created (or already runs).
    bool Start();
    // Asks the thread to end and waits for it: at most one sample's wait, however long the mouse
    // has rested. Nothing is reported once this has returned.
    void Stop();

  private:
    void Sample();

    Platform& m_platform;
    Report m_report;
    std::atomic<bool> m_stop{false};
    // Made before the thread starts and kept after it ends, so that Stop can always interrupt it.
    std::unique_ptr<PointerMotionWatch> m_motion;
    std::thread m_thread;
};
