/*
 * Identifies a message window by a marker property plus its title, finds it again among the root's
 * children, and sends it client messages. The other half reads selections: Convert asks the owner
 * to write its answer on the requestor's property, and SelectionTargets or ReadSelectionTarget
 * then fetches and deletes that property. Both readers use the same property, so reads on one
 * requestor must run one after another. The sender and the readers hold an XErrorTrap, which keeps
 * one entry per connection, so they must not be called while another trap is active on the same
 * display.
 */
#include "platform/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/x_handles.h"

namespace {

// Asks for one 32-bit item and leaves the property in place. The pid itself is not looked at:
// type, format and the presence of an item decide.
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

// XFetchName reads WM_NAME, the property XStoreName writes, so a title set only through
// _NET_WM_NAME is not found here. A window without a name gives an empty string.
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
    // Xlib takes format 32 data as an array of long even where long has 64 bits, so the pid must
    // be widened before its address is passed.
    long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, marker, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

// Sets no trap of its own: a child may be destroyed between the tree query and the property reads,
// so the caller should hold one.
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
        // The marker goes first, so the title is fetched only for windows that carry it.
        if (HasMarker(display, child, marker) && WindowTitle(display, child) == title) {
            return child;
        }
    }
    return 0;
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
    // With an empty event mask the server delivers to the client that created the window. A window
    // that is gone shows up only as a later error, which the sync in Finish brings in; the
    // returned status alone would miss it.
    Status sent = XSendEvent(display, target, False, NoEventMask, &event);
    return trap.Finish() == 0 && sent != 0;
}

namespace {

// Asks the selection's owner to convert it to the target onto the requestor's property and waits
// for the answer. True when the owner put an answer there.
bool Convert(Display* display, Window requestor, Atom selection, Atom target, Atom property,
             int timeoutMs) {
    if (XGetSelectionOwner(display, selection) == None) return false;
    // Clears what an earlier request may have left, so that old data cannot be read as this
    // answer.
    XDeleteProperty(display, requestor, property);
    XConvertSelection(display, selection, target, property, requestor, CurrentTime);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    XEvent event{};
    for (;;) {
        // The queue is searched before polling because an earlier round trip may already have read
        // the answer off the socket, where poll would not see it.
        while (XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event)) {
            // An answer that comes after its request timed out is not this one's.
            if (event.xselection.selection == selection && event.xselection.target == target) {
                return event.xselection.property != None;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        // Unrelated events also wake poll, so the wait is worked out anew from the fixed deadline:
        // with 200 ms allowed and a wake-up after 50, about 150 remain. A timeout of 0 still
        // checks the queue once.
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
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
    // Takes at most 4096 atoms; further ones are ignored. An answer of a type other than ATOM
    // yields no items and so an empty list.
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
    // None is not a valid atom, and a single one would make the name lookup below fail for the
    // whole list.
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

bool ReadSelectionTarget(Display* display, Window requestor, const char* selection,
                         const char* target, int timeoutMs, std::string& value, long maxBytes,
                         bool* tooLong, bool keepStart) {
    value.clear();
    if (tooLong) *tooLong = false;
    XErrorTrap trap(display);
    const Atom property = XInternAtom(display, "ORVIK_SELECTION", False);
    if (!Convert(display, requestor, XInternAtom(display, selection, False),
                 XInternAtom(display, target, False), property, timeoutMs)) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    // The length is counted in units of 4 bytes, rounded up. With maxBytes 10 that is 3 units, or
    // 12 bytes: an 11-byte value arrives whole with nothing left after it, and only the count test
    // below shows it is too long.
    const long longs = (maxBytes + 3) / 4;
    const int status = XGetWindowProperty(display, requestor, property, 0, longs, True,
                                          AnyPropertyType, &type, &format, &count, &after, &raw);
    XFreePtr<unsigned char> data(raw);
    const bool pieces = status == Success && type == XInternAtom(display, "INCR", False);
    const bool longer = status == Success && format == 8 &&
                        (after != 0 || count > static_cast<unsigned long>(maxBytes));
    if (pieces || longer) {
        // Left alone, the rest would wait on the window until the next request.
        XDeleteProperty(display, requestor, property);
        XFlush(display);
    }
    // Finish syncs, so errors from the read and the deletion are known before any byte is handed
    // out. The data is already a local copy and stays valid.
    const int error = trap.Finish();
    if (keepStart && longer && !pieces && error == 0 && data) {
        if (tooLong) *tooLong = true;
        // The cut is made by bytes and may fall inside a multi-byte character.
        value.assign(reinterpret_cast<const char*>(data.get()),
                     std::min(count, static_cast<unsigned long>(maxBytes)));
        return true;
    }
    // A value cut short (or sent in pieces, as INCR) is not taken at all.
    if (error != 0 || status != Success || !data || pieces || longer || format != 8) {
        // Also tells the caller why the read failed: true for size or a transfer in pieces, false
        // for an error or a format other than 8.
        if (tooLong) *tooLong = pieces || longer;
        return false;
    }
    // An empty value with format 8 counts as success and leaves the string empty.
    value.assign(reinterpret_cast<const char*>(data.get()), count);
    return true;
}
