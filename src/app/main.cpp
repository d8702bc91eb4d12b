// The orvik executable.
#include <stdlib.h>
#include <wx/log.h>

#include "orv_app.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    // The shortcut key, the clipboard watch and the keystroke injection are X11 features; under
    // Wayland the program runs through XWayland.
    setenv("GDK_BACKEND", "x11", 1);
    // Without an X display nothing can start: say so in one line rather than through the GUI.
    if (!CheckDisplayAvailable()) return 1;
    // Until the GUI is up, errors go to stderr: a message box cannot be shown without a display.
    wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetTimestamp(wxString());
    wxApp::SetInstance(new OrvApp);
    return wxEntry(argc, argv);
}
