// SPDX-License-Identifier: GPL-3.0-or-later
// Plain X requests the platform layer makes on a given connection: naming the message window,
// finding it from another process and posting to it, and reading one target of a selection.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

// The type of the client messages to a message window, and the name of its marker property.
extern const char kMessageAtomName[];

// Titles the window and marks it as a message window (the marker property holds the owner's pid).
void SetMessageWindowIdentity(Display* display, Window window, const std::string& title,
                              Atom marker);

// The first child of the root window that has the title and the marker property; 0 for none.
Window FindMessageWindow(Display* display, const std::string& title, Atom marker);

// Has the server tell this connection of every change of the selection's owner, an owner that
// goes away included (XFixes, on the root window). Returns the XFixes event base, or -1 when the
// server lacks XFixes.
int FollowSelectionOwner(Display* display, Atom selection);

// Sends a client message of the marker's type with the three values to the window with the title.
// False when there is no such window or the server refused the event.
bool PostClientMessage(Display* display, const std::string& title, const char* markerName,
                       std::uint32_t message, std::int32_t x, std::int32_t y);

// The names of the targets the owner of the selection offers (TARGETS), in its order; empty when
// there is no owner or no answer within timeoutMs.
std::vector<std::string> SelectionTargets(Display* display, Window requestor, const char* selection,
                                          int timeoutMs);

// True when the owner of the selection lists the target among those it offers (TARGETS), within
// timeoutMs.
bool SelectionOffersTarget(Display* display, Window requestor, const char* selection,
                           const char* target, int timeoutMs);

// Asks the owner of the selection for one target, converted onto a window made for this read
// alone, and waits up to timeoutMs for the answer, pieces included. False when there is no owner,
// the owner refuses the target or does not answer in time.
// Values longer than maxBytes are refused too, with *tooLong set when given: no more than
// maxBytes (and a byte) of them is read, and of one the owner sends in pieces (INCR, used only
// for large values) only the first pieces; the rest of that transfer is abandoned with the window.
// One sent in pieces that stops coming also sets *tooLong. With keepStart, a longer value gives
// its first maxBytes bytes instead (and sets *tooLong).
bool ReadSelectionTarget(Display* display, const char* selection, const char* target, int timeoutMs,
                         std::string& value, long maxBytes = 4096, bool* tooLong = nullptr,
                         bool keepStart = false);
