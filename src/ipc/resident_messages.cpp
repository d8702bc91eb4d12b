// SPDX-License-Identifier: GPL-3.0-or-later
#include "resident_messages.h"

// The data other processes need to reach the resident window: its title, and a table that ties a
// command name to its message number, its use of a point and its help text.
const char kResidentWindowTitle[] = "orvik_rsdwin";

// The initialisers are positional, so a row must keep the field order of ResidentMessageInfo.
const ResidentMessageInfo kResidentMessages[] = {
    {"show", MSG_SHOW_MAIN, MessagePoint::None, "show and raise the main window"},
    {"minimize", MSG_MINIMIZE_MAIN, MessagePoint::None, "minimise the main window"},
    {"translate-clipboard", MSG_TRANSLATE_CLIPBOARD, MessagePoint::Optional,
     "translate the text on the clipboard (near X Y when given)"},
    {"capture-at", MSG_CAPTURE_AT, MessagePoint::Required,
     "copy the selection of the active window and translate it near X Y"},
    {"back", MSG_HISTORY_BACK, MessagePoint::None, "one page back in the main window's history"},
    {"forward", MSG_HISTORY_FORWARD, MessagePoint::None,
     "one page forward in the main window's history"},
    {"restart", MSG_RESTART, MessagePoint::None, "restart the program"},
    {"exit", MSG_EXIT, MessagePoint::None, "end the program"},
    {"translate-selection", MSG_TRANSLATE_SELECTION, MessagePoint::None,
     "read the selection of the program in front and translate it (for a desktop key)"},
    {"history", MSG_SHOW_HISTORY, MessagePoint::None,
     "show the page of favourite and recent words in the main window"},
};

// Counted here because the header declares the array without a size, which leaves sizeof unusable
// elsewhere; a new row is counted without further change.
const std::size_t kResidentMessageCount = sizeof(kResidentMessages) / sizeof(kResidentMessages[0]);
