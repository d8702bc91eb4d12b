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
    try {
        m_thread = std::thread([this] { Sample(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void MouseGesturesThread::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void MouseGesturesThread::Sample() {
    GestureRecognizer recognizer;
    while (!m_stop) {
        if (auto point = recognizer.Feed(m_platform.CursorPosition())) {
            if (m_report) m_report(wxPoint(point->x, point->y));
        }
        // Through the platform, so that a test runs the clock.
        m_platform.Sleep(kSampleIntervalMs);
    }
}
