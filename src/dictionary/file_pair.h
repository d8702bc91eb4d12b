// SPDX-License-Identifier: GPL-3.0-or-later
// Which text file goes with an index. The converter replaces the two files one after the other
// and keeps the old text file under a second name until the new index is in place; in between,
// the index on disk belongs to that old text, and the reader has to notice.
#pragma once

#include <wx/string.h>

// A file beside an index: the index's name with its ".index" replaced by extension (".txt",
// ".words"…); a name without ".index" gets the extension added.
wxString PathBesideIndex(const wxString& indexPath, const char* extension);

// Where the converter keeps the text file the current index was made for, while it replaces
// the pair: the text file's name with ".prev" added.
wxString PreviousTextPathForIndex(const wxString& indexPath);

// True when the index fits the text file: its size is a whole number of offsets, the first
// is 0, the last is the text file's size, and the offsets sampled across it start lines.
bool IndexFitsText(const wxString& indexPath, const wxString& textPath);

// The text file to read with the index: the usual one, unless a replacement was cut short and
// only the kept previous text fits the index.
wxString TextPathToOpen(const wxString& indexPath);
