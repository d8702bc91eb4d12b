// The application's start-up step for the online service.
#include "online.h"
#include "orv_app.h"

void OrvApp::StartUpdateCheck() {
    // The first service work of a run: userId is final by now, and every later thread reads the
    // endpoint kept here.
    ConfigureOnlineServices(userId);
    ::StartUpdateCheck(updateAvailable);
}
