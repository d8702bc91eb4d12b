#include "platform/x_handles.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_trapMutex;
// The private connections being trapped and the first error caught on each.
std::map<Display*, int> g_trapped;
XErrorHandler g_previousHandler = nullptr;
bool g_handlerInstalled = false;

int TrapHandler(Display* display, XErrorEvent* error) {
    {
        std::lock_guard<std::mutex> lock(g_trapMutex);
        auto it = g_trapped.find(display);
        if (it != g_trapped.end()) {
            if (it->second == 0) it->second = error->error_code;
            return 0;
        }
    }
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

}  // namespace

DisplayPtr OpenPrivateDisplay() {
    return DisplayPtr(XOpenDisplay(nullptr));
}

XErrorTrap::XErrorTrap(Display* display) : display_(display) {
    std::lock_guard<std::mutex> lock(g_trapMutex);
    // Installed once and never removed: it passes every error of other connections on to the
    // handler that was there before, so the toolkit's own handling stays as it was.
    if (!g_handlerInstalled) {
        g_previousHandler = XSetErrorHandler(TrapHandler);
        g_handlerInstalled = true;
    }
    g_trapped[display_] = 0;
}

XErrorTrap::~XErrorTrap() {
    Finish();
}

int XErrorTrap::Finish() {
    if (!active_) return 0;
    active_ = false;
    XSync(display_, False);
    std::lock_guard<std::mutex> lock(g_trapMutex);
    int code = g_trapped[display_];
    g_trapped.erase(display_);
    return code;
}
