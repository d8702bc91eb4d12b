// SPDX-License-Identifier: GPL-3.0-or-later
#include "mouse_gestures_thread.h"

#include <system_error>

#include "gesture_recognizer.h"
#include "platform/platform.h"

namespace {

constexpr unsigned kSampleIntervalMs = 40;

}  // namespace

MouseGesturesThread::MouseGesturesThread(Platform& platform, Report report)
    : m_platform(platform), m_report(std::move(report)) {}

MouseGesturesThread::~MouseGesturesThread() {
    Stop();
}

bool MouseGesturesThread::Start() {
    if (m_thread.joinable()) return false;
    m_stop = false;
    m_motion = m_platform.WatchPointerMotion();
    try {
        m_thread = std::thread([this] { Sample(); });
    } catch (const std::system_error&) {
        m_motion.reset();
        return false;
    }
    return true;
}

void MouseGesturesThread::Stop() {
    m_stop = true;
    if (m_motion) m_motion->Interrupt();
    if (m_thread.joinable()) m_thread.join();
    m_motion.reset();
}

void MouseGesturesThread::Sample() {
    GestureRecognizer recognizer;
    PointerMotionWatch* motion = m_motion.get();
    while (!m_stop) {
        // Before the sample: a movement after it is one the sample has not seen.
        if (motion) motion->Forget();
        if (auto point = recognizer.Feed(m_platform.CursorPosition())) {
            if (m_report) m_report(wxPoint(point->x, point->y));
        }
        if (motion && recognizer.AtRest()) {
            switch (motion->Wait()) {
                case PointerMotionWatch::Outcome::Moved:
                    // Where the movement starts: a pointer put elsewhere by a program while the
                    // mouse rested sends no motion. The next sample is taken one interval into
                    // the movement, as if it had been sampled all along.
                    recognizer.RestAt(m_platform.CursorPosition());
                    break;
                case PointerMotionWatch::Outcome::Interrupted:
                    continue;
                case PointerMotionWatch::Outcome::Broken:
                    motion = nullptr;
                    break;
            }
        }
        // Through the platform, so that a test runs the clock.
        m_platform.Sleep(kSampleIntervalMs);
    }
}
