// SPDX-License-Identifier: GPL-3.0-or-later
// The test process's application object when the test does not make its own. Kept in a file of
// its own so that a test's CreateTestApp takes its place at link time.
#include <wx/app.h>

#include "gui_test.h"

wxApp* CreateTestApp() {
    return new wxApp;
}
