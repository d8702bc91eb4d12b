// Taking the text selected in another application: the injected copy keystroke, reading the
// clipboard text, handing it to the application, and keeping the clipboard's earlier contents
// across a capture. Everything here runs on the GUI thread.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

#include "capture_context.h"

class wxDataObject;

// Injects the copy keystroke (Ctrl+Insert) followed by one more Control release. With
// releaseShortcut, and a valid shortcut in the settings, first releases Control, Alt, Shift and the
// shortcut's letter, which the user is probably still holding.
void SimulateCopy(const CaptureContext& context, bool releaseShortcut);

// Clipboard text longer than this (in UTF-8 bytes) is no word to look up: it is not translated,
// and where the owner allows, not read beyond this either.
constexpr std::size_t kClipboardTextLimit = 4096;

// Reads the clipboard text trimmed to letters. Opening the clipboard is tried up to four times,
// 50 ms apart. Returns false when the clipboard cannot be opened, holds no text, holds text that a
// password manager marked secret, holds more than kClipboardTextLimit, or the text has no letter.
bool ReadClipboardText(const CaptureContext& context, wxString& text);

// The focused program's current selection (Platform::ReadFocusedSelection) trimmed to letters,
// which may leave it empty. False when the selection is not the focused program's.
bool ReadFocusedSelection(const CaptureContext& context, wxString& text);

// The clipboard text given to the application's Translate / TranslateAt; false when there is no
// text or the application did not show it.
bool TranslateClipboard(const CaptureContext& context);
bool TranslateClipboardAt(const CaptureContext& context, const wxPoint& point);

// Keeps one format of the clipboard's contents (a picture, else file names, else text) in
// snapshot (which owns it), deleting any earlier one. Leaves snapshot null when the clipboard
// cannot be opened or offers none of them.
void SaveClipboard(const CaptureContext& context, wxDataObject*& snapshot);

// Ends a capture's use of the clipboard. When the clipboard sequence number still equals
// captureSequence, nothing was copied: the snapshot is dropped and the clipboard left alone.
// Otherwise the snapshot is put back (and quietUntil set one second ahead, so that the
// notification this causes is not taken for a copy), or, with no snapshot, the clipboard is
// emptied.
// The clipboard takes the snapshot over when it is put back; snapshot is then null. When the
// clipboard cannot be opened, snapshot stays for the next SaveClipboard to delete.
void RestoreClipboard(const CaptureContext& context, std::uint32_t captureSequence,
                      wxDataObject*& snapshot, std::uint32_t& quietUntil);
