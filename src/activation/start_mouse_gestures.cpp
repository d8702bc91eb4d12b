// The application object's start of the gesture thread, kept with the thread it starts.
#include <wx/log.h>

#include "activation/mouse_gestures_thread.h"
#include "orv_app.h"
#include "orv_resident.h"

void OrvApp::StartMouseGestures() {
    // The resident window is created before this and lives until the process ends, which is
    // also when this never-stopped thread ends.
    OrvResident* window = resident;
    gestureThread = new MouseGesturesThread([window](const wxPoint& point) {
        if (window) window->PostGesture(point);
    });
    if (gestureThread->Create() != wxTHREAD_NO_ERROR) {
        wxLogError("Internal Error: Unable to initialize mouse gestures detection");
        delete gestureThread;  // a detached thread that never ran is deleted by its creator
        gestureThread = nullptr;
        return;
    }
    gestureThread->Run();
}
