// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the text selected in another application: the injected copy keystroke, reading the
// focused program's selection or the clipboard text, and handing it to the application (keeping
// the clipboard's earlier contents is clipboard_keeper.h's). Everything here runs on the GUI
// thread.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>

#include "capture_context.h"

// Injects the copy keystroke (Ctrl+Insert) followed by one more Control release. With
// releaseShortcut, and a valid shortcut in the settings, first releases Control, Alt, Shift and the
// shortcut's letter, which the user is probably still holding.
void SimulateCopy(const CaptureContext& context, bool releaseShortcut);

// Of a captured text (the clipboard's or the selection's) only this many UTF-8 bytes are used,
// and where the owner allows, no more is read: no phrase of the dictionary is that long.
constexpr std::size_t kClipboardTextLimit = 4096;

// The part of a captured text that is used: all of it up to kClipboardTextLimit bytes; of a
// longer one, its first words, cut at the limit on a character boundary and before a word the
// cut would split. utf8 may end inside a character.
wxString FirstWordsOf(const std::string& utf8);

// Reads the clipboard text (FirstWordsOf) trimmed to letters. Opening the clipboard is tried up
// to four times, 50 ms apart. Returns false when the clipboard cannot be opened, holds no text,
// holds text that a password manager marked secret, holds a text its owner began to send in
// pieces and then stopped sending, or the text has no letter.
bool ReadClipboardText(const CaptureContext& context, wxString& text);

// The focused program's current selection (Platform::ReadFocusedSelection, FirstWordsOf) trimmed
// to letters, which may leave it empty. False when the selection is not the focused program's.
bool ReadFocusedSelection(const CaptureContext& context, wxString& text);

// What reading the selection of the program the user works in gave.
enum class UserSelection { Read, Nothing, Refused };
// That program's selection (Platform::ReadUserSelection, FirstWordsOf) trimmed to letters, which
// may leave it empty. Refused where the desktop lets this program read none.
UserSelection ReadUserSelection(const CaptureContext& context, wxString& text);

// The clipboard text given to the application's Translate / TranslateAt; false when there is no
// text or the application did not show it.
bool TranslateClipboard(const CaptureContext& context);
bool TranslateClipboardAt(const CaptureContext& context, const wxPoint& point);
