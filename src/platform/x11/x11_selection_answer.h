// SPDX-License-Identifier: GPL-3.0-or-later
// The owner's side of a selection request, in plain X requests on a given connection: the value
// written onto the requestor's property, or the start of a transfer in pieces (INCR), and the
// notice that tells the requestor its answer is there. No flush and no error trap: the caller
// has its own (a requestor may be gone by the time the answer goes out).
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <vector>

// A list of atoms, as TARGETS is answered.
void WriteAtomsProperty(Display* display, Window requestor, Atom property,
                        const std::vector<Atom>& atoms);
// Bytes of the given type; none at all end a transfer in pieces.
void WriteBytesProperty(Display* display, Window requestor, Atom property, Atom type,
                        const char* bytes, std::size_t size);
// Announces a value of size bytes in pieces (incr is the INCR atom): each piece goes out once
// the requestor has deleted the one before, which the requestor's property changes, selected
// here, tell.
void AnnouncePieces(Display* display, Window requestor, Atom property, Atom incr, std::size_t size);
// Tells the requestor that the answer to request is on property; None for a refusal.
void NotifyRequestor(Display* display, const XSelectionRequestEvent& request, Atom property);
