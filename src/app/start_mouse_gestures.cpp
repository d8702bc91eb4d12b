// The start of the gesture thread, which reports to the resident window.
#include <wx/log.h>

#include "activation/mouse_gestures_thread.h"
#include "activation/orv_resident.h"
#include "orv_app.h"

void OrvApp::StartMouseGestures() {
    // The resident window and the platform are created before this and live until the process
    // ends, which is also when this never-stopped thread ends.
    OrvResident* window = m_resident;
    m_gestureThread = new MouseGesturesThread(*m_platform, [window](const wxPoint& point) {
        if (window) window->PostGesture(point);
    });
    if (m_gestureThread->Create() != wxTHREAD_NO_ERROR) {
        wxLogError("Internal Error: Unable to initialize mouse gestures detection");
        delete m_gestureThread;  // a detached thread that never ran is deleted by its creator
        m_gestureThread = nullptr;
        return;
    }
    m_gestureThread->Run();
}
