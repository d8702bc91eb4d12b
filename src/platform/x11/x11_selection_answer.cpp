// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x11_selection_answer.h"

#include <X11/Xatom.h>

void WriteAtomsProperty(Display* display, Window requestor, Atom property,
                        const std::vector<Atom>& atoms) {
    // Xlib takes format 32 data as C longs, which is what Atom is, so the vector goes out
    // unconverted; the count is in items, 3 for three atoms.
    XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
}

void WriteBytesProperty(Display* display, Window requestor, Atom property, Atom type,
                        const char* bytes, std::size_t size) {
    // With size 0 the property is still replaced, so the requestor gets its PropertyNewValue and
    // reads an empty piece.
    XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes), static_cast<int>(size));
}

void AnnouncePieces(Display* display, Window requestor, Atom property, Atom incr,
                    std::size_t size) {
    // Selected before the announcement is written, or a quick requestor could delete it with no
    // event reaching this connection.
    XSelectInput(display, requestor, PropertyChangeMask);
    const long announced = static_cast<long>(size);
    XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&announced), 1);
}

void NotifyRequestor(Display* display, const XSelectionRequestEvent& request, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = property;
    // An empty event mask sends this to the client that created the requestor window, whatever
    // events it selected.
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
}
