// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/platform.h"
#include "platform/x11/x_handles.h"

namespace {

bool HasMarker(Display* display, Window window, Atom marker) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    int status = XGetWindowProperty(display, window, marker, 0, 1, False, XA_CARDINAL, &type,
                                    &format, &count, &after, &raw);
    XFreePtr<unsigned char> data(raw);
    return status == Success && type == XA_CARDINAL && format == 32 && count == 1;
}

std::string WindowTitle(Display* display, Window window) {
    char* raw = nullptr;
    if (!XFetchName(display, window, &raw)) return std::string();
    XFreePtr<char> name(raw);
    return name ? std::string(name.get()) : std::string();
}

}  // namespace

void SetMessageWindowIdentity(Display* display, Window window, const std::string& title,
                              Atom marker) {
    XStoreName(display, window, title.c_str());
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, marker, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

Window FindMessageWindow(Display* display, const std::string& title, Atom marker) {
    Window rootReturn = 0, parent = 0;
    Window* rawChildren = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &rawChildren,
                    &count)) {
        return 0;
    }
    XFreePtr<Window> children(rawChildren);
    // Top of the stacking order first: the newest window wins over a stale one.
    for (unsigned i = count; i-- > 0;) {
        Window child = children.get()[i];
        if (HasMarker(display, child, marker) && WindowTitle(display, child) == title) {
            return child;
        }
    }
    return 0;
}

int FollowSelectionOwner(Display* display, Atom selection) {
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) return -1;
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), selection,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    return eventBase;
}

bool PostClientMessage(Display* display, const std::string& title, const char* markerName,
                       std::uint32_t message, std::int32_t x, std::int32_t y) {
    // A window can vanish between finding it and sending to it; that must not end this process.
    XErrorTrap trap(display);
    Atom marker = XInternAtom(display, markerName, False);
    Window target = FindMessageWindow(display, title, marker);
    if (target == 0) {
        trap.Finish();
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = marker;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(message);
    event.xclient.data.l[1] = x;
    event.xclient.data.l[2] = y;
    Status sent = XSendEvent(display, target, False, NoEventMask, &event);
    return trap.Finish() == 0 && sent != 0;
}

namespace {

// Waits until the display has something to read or the deadline passes; false once it has.
bool WaitForInput(Display* display, std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
    return true;
}

// Asks the selection's owner to convert it to the target onto the requestor's property and waits
// for the answer. True when the owner put an answer there.
bool Convert(Display* display, Window requestor, Atom selection, Atom target, Atom property,
             int timeoutMs) {
    if (XGetSelectionOwner(display, selection) == None) return false;
    XDeleteProperty(display, requestor, property);
    XConvertSelection(display, selection, target, property, requestor, CurrentTime);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    XEvent event{};
    for (;;) {
        while (XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event)) {
            // An answer that comes after its request timed out is not this one's.
            if (event.xselection.selection == selection && event.xselection.target == target) {
                return event.xselection.property != None;
            }
        }
        if (!WaitForInput(display, deadline)) return false;
    }
}

}  // namespace

std::vector<std::string> SelectionTargets(Display* display, Window requestor, const char* selection,
                                          int timeoutMs) {
    std::vector<std::string> names;
    XErrorTrap trap(display);
    const Atom property = XInternAtom(display, "ORVIK_SELECTION", False);
    if (!Convert(display, requestor, XInternAtom(display, selection, False),
                 XInternAtom(display, "TARGETS", False), property, timeoutMs)) {
        return names;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    const int status = XGetWindowProperty(display, requestor, property, 0, 4096, True, XA_ATOM,
                                          &type, &format, &count, &after, &raw);
    XFreePtr<unsigned char> data(raw);
    if (status != Success || !data || format != 32) {
        trap.Finish();
        return names;
    }
    // Items of format 32 come as longs.
    std::vector<Atom> atoms(reinterpret_cast<const Atom*>(data.get()),
                            reinterpret_cast<const Atom*>(data.get()) + count);
    atoms.erase(std::remove(atoms.begin(), atoms.end(), Atom(None)), atoms.end());
    std::vector<char*> raws(atoms.size(), nullptr);
    // An owner may list atoms that do not exist: the whole answer is then not taken.
    if (!atoms.empty() &&
        XGetAtomNames(display, atoms.data(), static_cast<int>(atoms.size()), raws.data())) {
        for (char* name : raws) {
            XFreePtr<char> owned(name);
            if (name) names.emplace_back(name);
        }
    }
    if (trap.Finish() != 0) names.clear();
    return names;
}

bool SelectionOffersTarget(Display* display, Window requestor, const char* selection,
                           const char* target, int timeoutMs) {
    const std::vector<std::string> targets =
        SelectionTargets(display, requestor, selection, timeoutMs);
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

namespace {

// A requestor window for one read, destroyed with it. An owner still sending pieces to it then
// fails and gives up, and nothing it sent can reach a later read; what it sent before is dropped.
class ReadWindow {
  public:
    explicit ReadWindow(Display* display)
        : m_display(display),
          m_window(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)) {
        // Announces each piece of a transfer in pieces.
        XSelectInput(display, m_window, PropertyChangeMask);
    }
    ~ReadWindow() {
        XDestroyWindow(m_display, m_window);
        XSync(m_display, False);
        XEvent event{};
        while (XCheckIfEvent(m_display, &event, IsFor, reinterpret_cast<XPointer>(&m_window))) {
        }
    }
    ReadWindow(const ReadWindow&) = delete;
    ReadWindow& operator=(const ReadWindow&) = delete;
    Window Get() const { return m_window; }

  private:
    static Bool IsFor(Display*, XEvent* event, XPointer window) {
        return event->xany.window == *reinterpret_cast<Window*>(window);
    }
    Display* m_display;
    Window m_window;
};

// Waits until the property is changed that way (deleted, or given a new value: the next piece)
// or the deadline passes.
bool WaitForProperty(Display* display, Window window, Atom property, int state,
                     std::chrono::steady_clock::time_point deadline) {
    XEvent event{};
    for (;;) {
        while (XCheckTypedWindowEvent(display, window, PropertyNotify, &event)) {
            if (event.xproperty.atom == property && event.xproperty.state == state) return true;
        }
        if (!WaitForInput(display, deadline)) return false;
    }
}

// Reads the pieces of a transfer, each deleted to ask for the next, until maxBytes + 1 bytes (a
// value over the limit) are in or the owner ends it with an empty piece. False when a piece is
// not text or does not come before the deadline.
bool ReadPieces(Display* display, Window window, Atom property,
                std::chrono::steady_clock::time_point deadline, long maxBytes, std::string& value) {
    // Deleting the announcement starts the transfer; changes before it are the announcement's.
    XDeleteProperty(display, window, property);
    XFlush(display);
    if (!WaitForProperty(display, window, property, PropertyDelete, deadline)) return false;
    while (static_cast<long>(value.size()) <= maxBytes) {
        if (!WaitForProperty(display, window, property, PropertyNewValue, deadline)) return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* raw = nullptr;
        const long wanted = maxBytes + 1 - static_cast<long>(value.size());
        const int status =
            XGetWindowProperty(display, window, property, 0, (wanted + 3) / 4, True,
                               AnyPropertyType, &type, &format, &count, &after, &raw);
        XFreePtr<unsigned char> data(raw);
        XFlush(display);
        if (status != Success) return false;
        if (count == 0 && after == 0) return true;
        if (format != 8 || !data) return false;
        value.append(reinterpret_cast<const char*>(data.get()), count);
    }
    return true;
}

}  // namespace

bool ReadSelectionTarget(Display* display, const char* selection, const char* target, int timeoutMs,
                         std::string& value, long maxBytes, bool* tooLong, bool keepStart) {
    value.clear();
    if (tooLong) *tooLong = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    XErrorTrap trap(display);
    const ReadWindow requestor(display);
    const Atom property = XInternAtom(display, "ORVIK_SELECTION", False);
    if (!Convert(display, requestor.Get(), XInternAtom(display, selection, False),
                 XInternAtom(display, target, False), property, timeoutMs)) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    const long longs = (maxBytes + 3) / 4;
    const int status = XGetWindowProperty(display, requestor.Get(), property, 0, longs, False,
                                          AnyPropertyType, &type, &format, &count, &after, &raw);
    XFreePtr<unsigned char> data(raw);
    bool read = false, longer = false;
    const bool pieces = status == Success && type == XInternAtom(display, "INCR", False);
    if (pieces) {
        // Only the start is read: the rest of the transfer goes with the window.
        read = ReadPieces(display, requestor.Get(), property, deadline, maxBytes, value);
        longer = static_cast<long>(value.size()) > maxBytes;
    } else if (status == Success && data && format == 8) {
        read = true;
        longer = after != 0 || static_cast<long>(count) > maxBytes;
        value.assign(reinterpret_cast<const char*>(data.get()),
                     std::min(count, static_cast<unsigned long>(maxBytes)));
    }
    if (trap.Finish() != 0) read = false;
    // Only large values are sent in pieces: one that stops coming is not asked again elsewhere.
    if (tooLong) *tooLong = longer || (pieces && !read);
    if (!read || (longer && !keepStart)) {
        value.clear();
        return false;
    }
    value.resize(std::min<std::size_t>(value.size(), maxBytes));
    return true;
}

const char kMessageAtomName[] = "_ORVIK_MESSAGE";

void ReportNoDisplay(const char* program) {
    const char* name = XDisplayName(nullptr);
    if (!name || !*name) {
        std::fprintf(stderr, "%s: no X display (DISPLAY is not set); it needs an X11 session.\n",
                     program);
    } else {
        std::fprintf(stderr, "%s: cannot open the X display \"%s\"; it needs an X11 session.\n",
                     program, name);
    }
}

// Plain Xlib, in a file that needs nothing of the toolkit, so that orvik-msg links none of it.
PostOutcome PostToWindowWithoutToolkit(const std::string& title, std::uint32_t message,
                                       std::int32_t x, std::int32_t y) {
    DisplayPtr display = OpenPrivateDisplay();
    if (!display) return PostOutcome::NoDisplay;
    return PostClientMessage(display.get(), title, kMessageAtomName, message, x, y)
               ? PostOutcome::Posted
               : PostOutcome::NoWindow;
}
