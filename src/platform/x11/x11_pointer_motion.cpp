// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x11_pointer_motion.h"

#include <X11/extensions/XInput2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

std::unique_ptr<X11PointerMotionWatch> X11PointerMotionWatch::Create() {
    DisplayPtr display = OpenPrivateDisplay();
    if (!display) return nullptr;
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (!XQueryExtension(display.get(), "XInputExtension", &opcode, &firstEvent, &firstError))
        return nullptr;
    // Raw events came with 2.0; asking for 2.0 leaves whatever the toolkit asked for on its own
    // connection alone.
    int major = 2, minor = 0;
    if (XIQueryVersion(display.get(), &major, &minor) != Success || major < 2) return nullptr;
    // Raw events go to the root window only, and report the device's own movement before the
    // server moves the cursor: every mouse and touchpad at once through the master devices.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XErrorTrap trap(display.get());
    XISelectEvents(display.get(), DefaultRootWindow(display.get()), &mask, 1);
    if (trap.Finish() != 0) return nullptr;
    const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) return nullptr;
    return std::unique_ptr<X11PointerMotionWatch>(
        new X11PointerMotionWatch(std::move(display), wakeFd));
}

X11PointerMotionWatch::X11PointerMotionWatch(DisplayPtr display, int wakeFd)
    : m_display(std::move(display)), m_wakeFd(wakeFd) {}

X11PointerMotionWatch::~X11PointerMotionWatch() {
    close(m_wakeFd);
}

bool X11PointerMotionWatch::TakeEvents() {
    bool moved = false;
    Display* display = m_display.get();
    // XPending reads what the socket holds without blocking.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // Nothing else was asked for; the event's data is not needed, only that it came.
        if (event.type == GenericEvent && event.xcookie.evtype == XI_RawMotion) moved = true;
    }
    return moved;
}

void X11PointerMotionWatch::Forget() {
    if (!m_broken) TakeEvents();
}

PointerMotionWatch::Outcome X11PointerMotionWatch::Wait() {
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {ConnectionNumber(m_display.get()), POLLIN, 0}};
    for (;;) {
        if (poll(fds, 1, 0) > 0) return Outcome::Interrupted;
        if (m_broken) return Outcome::Broken;
        if (TakeEvents()) return Outcome::Moved;
        if (poll(fds, 2, -1) < 0 && errno != EINTR) {
            m_broken = true;
            continue;
        }
        if (fds[0].revents & POLLIN) return Outcome::Interrupted;
        // A connection the server has closed stays readable with nothing to read: Xlib would end
        // the process on reading it, so it is left alone from here on.
        if (fds[1].revents & (POLLHUP | POLLERR)) m_broken = true;
    }
}

void X11PointerMotionWatch::Interrupt() {
    const std::uint64_t one = 1;
    // Only fails when the counter is full, and then it is readable already.
    [[maybe_unused]] const ssize_t written = write(m_wakeFd, &one, sizeof one);
}
