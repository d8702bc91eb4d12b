// SPDX-License-Identifier: GPL-3.0-or-later
// One entry as read from a source dictionary, before it is sorted, merged and written in the
// dictionary's own text format.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

struct SourceSense {
    wxString label;       // part of speech, e.g. "гл."; may be empty
    wxString text;        // the translation
    wxArrayString notes;  // glosses, explanations and examples, one line each
};

struct SourceEntry {
    wxString headword;
    wxArrayString transcriptions;  // without brackets
    std::vector<SourceSense> senses;
};

// Adds the transcriptions and senses of from to into, renumbering by position; transcriptions
// already present are not repeated.
void MergeSourceEntry(SourceEntry& into, const SourceEntry& from);

// The entry as lines of the dictionary text: the headword; "[...]" with the transcriptions
// when there are any; then the senses, numbered "1. ", "2. " when there are two or more, each
// followed by its notes. Every line ends with LF. Sense and note lines go into the entry page's
// HTML as they are, so their "&", "<" and ">" are written as entities. A line that the entry
// reader would take for a sense number or a transcription when it is not one gets a leading
// space.
wxString FormatEntryText(const SourceEntry& entry);
