// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x_handles.h"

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

XErrorTrap::XErrorTrap(Display* display) : m_display(display) {
    std::lock_guard<std::mutex> lock(g_trapMutex);
    // Installed once and never removed: it passes every error of other connections on to the
    // handler that was there before, so the toolkit's own handling stays as it was.
    if (!g_handlerInstalled) {
        g_previousHandler = XSetErrorHandler(TrapHandler);
        g_handlerInstalled = true;
    }
    g_trapped[m_display] = 0;
}

XErrorTrap::~XErrorTrap() {
    Finish();
}

int XErrorTrap::Finish() {
    if (!m_active) return 0;
    m_active = false;
    XSync(m_display, False);
    std::lock_guard<std::mutex> lock(g_trapMutex);
    int code = g_trapped[m_display];
    g_trapped.erase(m_display);
    return code;
}
