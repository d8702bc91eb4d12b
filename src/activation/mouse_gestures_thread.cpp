#include "activation/mouse_gestures_thread.h"

#include <wx/utils.h>

#include "activation/gesture_recognizer.h"
#include "platform/platform.h"

namespace {

constexpr unsigned long kSampleIntervalMs = 40;

}  // namespace

MouseGesturesThread::MouseGesturesThread(Report report)
    : wxThread(wxTHREAD_DETACHED), report_(std::move(report)) {}

wxThread::ExitCode MouseGesturesThread::Entry() {
    GestureRecognizer recognizer;
    Platform& platform = GetPlatform();
    while (!TestDestroy()) {
        if (auto point = recognizer.Feed(platform.CursorPosition())) {
            if (report_) report_(wxPoint(point->x, point->y));
        }
        wxMilliSleep(kSampleIntervalMs);
    }
    return nullptr;
}
