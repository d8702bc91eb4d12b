// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a looked-up phrase inside the HTML of an entry page and marking it, for a phrase that
// the dictionary knows only as part of a shorter headword's entry.
#pragma once

#include <wx/string.h>

// The anchor that the marked phrase carries, to scroll it into view.
extern const char* const PhraseAnchorName;

struct PhraseMatch {
    int start = -1;  // index into the page; -1 when the phrase was not found
    int length = 0;  // code units covered, non-letters between the words included
};

// The first place in the page's text (never inside a tag) where a word begins whose letters,
// compared case-insensitively and skipping non-letters, are the phrase's letters and which does
// not run on into a further letter.
PhraseMatch FindPhraseInPage(const wxString& page, const wxString& phrase);

// The page with the matched text wrapped in the anchor and red bold type.
wxString HighlightPhrase(const wxString& page, const PhraseMatch& match,
                         const wxString& colour = "#fe0035");
