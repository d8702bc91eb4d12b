// The crash report offered when the program meets a fatal signal.
#include "orv_app.h"

void OrvApp::OnFatalException() {}
