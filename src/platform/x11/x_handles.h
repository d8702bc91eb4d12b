// SPDX-License-Identifier: GPL-3.0-or-later
// Owning wrappers for the X resources the platform layer holds, so that every exit path frees them.
#pragma once

#include <X11/Xlib.h>

#include <memory>

struct DisplayCloser {
    void operator()(Display* display) const {
        if (display) XCloseDisplay(display);
    }
};
// A private connection to the X server, closed when dropped.
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct XFreeDeleter {
    void operator()(void* data) const {
        if (data) XFree(data);
    }
};
// A buffer that Xlib allocated and XFree releases.
template <class T>
using XFreePtr = std::unique_ptr<T, XFreeDeleter>;

struct ModifierMapDeleter {
    void operator()(XModifierKeymap* map) const {
        if (map) XFreeModifiermap(map);
    }
};
using ModifierMapPtr = std::unique_ptr<XModifierKeymap, ModifierMapDeleter>;

// Opens a private connection to the default display; null when there is none.
DisplayPtr OpenPrivateDisplay();

// Catches the X errors that requests on a private connection cause, from construction until
// Finish (or destruction), instead of letting Xlib end the process. The connections the GUI
// toolkit owns use the toolkit's own traps.
class XErrorTrap {
  public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server to process everything sent so far; returns the first error code
    // caught (0 for none) and stops trapping.
    int Finish();

  private:
    Display* m_display;
    bool m_active = true;
};
