#include "mouse_gestures_thread.h"

#include <wx/utils.h>

#include "gesture_recognizer.h"
#include "platform/platform.h"

namespace {

constexpr unsigned long kSampleIntervalMs = 40;

}  // namespace

MouseGesturesThread::MouseGesturesThread(Platform& platform, Report report)
    : wxThread(wxTHREAD_DETACHED), m_platform(platform), m_report(std::move(report)) {}

wxThread::ExitCode MouseGesturesThread::Entry() {
    GestureRecognizer recognizer;
    while (!TestDestroy()) {
        if (auto point = recognizer.Feed(m_platform.CursorPosition())) {
            if (m_report) m_report(wxPoint(point->x, point->y));
        }
        wxMilliSleep(kSampleIntervalMs);
    }
    return nullptr;
}
