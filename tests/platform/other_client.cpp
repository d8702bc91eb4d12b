// SPDX-License-Identifier: GPL-3.0-or-later
#include "other_client.h"

#include <X11/Xlib.h>

#include <vector>

#include "platform/x11/x_handles.h"

// movedFrom is 0 while no letter has been moved; X keycodes start at 8, so 0 is never a real key.
struct OtherClient::State {
    DisplayPtr display;
    int perCode = 0;
    KeyCode movedFrom = 0;
    KeyCode movedTo = 0;
    std::vector<KeySym> movedSyms;
};

OtherClient::OtherClient() : state(std::make_unique<State>()) {
    state->display = OpenPrivateDisplay();
}

OtherClient::~OtherClient() {
    Display* d = state->display.get();
    // The mapping belongs to the server and would outlast this connection, so it is undone by
    // hand; a key grab ends with the connection.
    if (d && state->movedFrom) {
        std::vector<KeySym> none(state->perCode, NoSymbol);
        XChangeKeyboardMapping(d, state->movedFrom, state->perCode, state->movedSyms.data(), 1);
        XChangeKeyboardMapping(d, state->movedTo, state->perCode, none.data(), 1);
        XSync(d, False);
    }
}

bool OtherClient::Connected() const {
    return state->display != nullptr;
}

void OtherClient::GrabCtrlAlt(char letter) {
    Display* d = state->display.get();
    // Takes a capital letter: 'Q' becomes "q", the keysym name of the unshifted key.
    const char name[2] = {static_cast<char>(letter - 'A' + 'a'), 0};
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(name));
    XGrabKey(d, code, ControlMask | Mod1Mask, DefaultRootWindow(d), False, GrabModeAsync,
             GrabModeAsync);
    XSync(d, False);
}

bool OtherClient::MoveLetterToSpareKey(char letter) {
    Display* d = state->display.get();
    const char name[2] = {static_cast<char>(letter - 'A' + 'a'), 0};
    const KeyCode oldCode = XKeysymToKeycode(d, XStringToKeysym(name));
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(d, &minCode, &maxCode);
    XFreePtr<KeySym> map(
        XGetKeyboardMapping(d, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode));
    if (!map || oldCode == 0) return false;
    KeyCode spare = 0;
    // Searches from the highest keycode down for a key whose every symbol is empty. The map is one
    // flat array of perCode entries per key: with minCode 8 and perCode 7, entry 2 of key 10 is at
    // (10 - 8) * 7 + 2 = 16.
    for (int code = maxCode; code >= minCode && spare == 0; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i) {
            empty = empty && map.get()[(code - minCode) * perCode + i] == NoSymbol;
        }
        if (empty) spare = static_cast<KeyCode>(code);
    }
    if (spare == 0) return false;
    const KeySym* old = map.get() + (oldCode - minCode) * perCode;
    state->perCode = perCode;
    // The whole row is saved, shifted symbols included, for the spare key now and for the
    // destructor later.
    state->movedSyms.assign(old, old + perCode);
    state->movedFrom = oldCode;
    state->movedTo = spare;
    std::vector<KeySym> none(perCode, NoSymbol);
    // The spare key gets the symbols before the old key loses them, so the letter is on some key
    // throughout.
    XChangeKeyboardMapping(d, spare, perCode, state->movedSyms.data(), 1);
    XChangeKeyboardMapping(d, oldCode, perCode, none.data(), 1);
    XSync(d, False);
    return true;
}
