// SPDX-License-Identifier: GPL-3.0-or-later
// The start of the gesture thread, which reports to the resident window.
#include <wx/log.h>

#include "activation/mouse_gestures_thread.h"
#include "activation/orv_resident.h"
#include "orv_app.h"

void OrvApp::StartMouseGestures() {
    // The thread is stopped and waited for in OnExit before the resident window goes, so the
    // window outlives every report.
    OrvResident* window = m_resident;
    auto thread = std::make_unique<MouseGesturesThread>(
        *m_platform, [window](const wxPoint& point) { window->PostGesture(point); });
    if (!window || !thread->Start()) {
        wxLogError("Internal Error: Unable to initialize mouse gestures detection");
        return;
    }
    m_gestureThread = std::move(thread);
}
