// SPDX-License-Identifier: GPL-3.0-or-later
// Translations that differ only by the stress mark are shown once, with the mark: the source
// lists many words both ways ("къ́ща, къща"), which a reader takes for a repeat.
#pragma once

#include <wx/string.h>

// The sense line with every translation that repeats an earlier one of its line, once the
// stress marks (U+0300, U+0301) are left out, removed along with the separator before it; the
// one kept has the mark if either had it. Translations are separated by ", " or "; " (not the
// ";" of a character reference); a part-of-speech label that opens the line ("същ. ") is not
// part of its first translation. Lines joined by "<br />" are handled one by one.
wxString WithoutStressDuplicates(const wxString& senseText);
