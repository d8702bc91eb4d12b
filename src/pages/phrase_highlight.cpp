// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase_highlight.h"

#include "dictionary/letters.h"

const char* const PhraseAnchorName = "inner_match";

namespace {

// The letters of phrase matched against page from index start, as MatchPrefix does for a whole
// text: the number of code units covered, or -1.
int MatchPrefixAt(const wxString& page, size_t start, const wxString& phrase) {
    const size_t n = page.length();
    if (start >= n || !IsLetter(page[start])) return -1;
    size_t i = 0, k = start;
    for (;;) {
        while (i < phrase.length() && !IsLetter(phrase[i])) ++i;
        if (i == phrase.length()) return static_cast<int>(k - start);
        while (k < n && !IsLetter(page[k])) {
            // The match stays within the text between two tags.
            if (page[k] == '<') return -1;
            ++k;
        }
        if (k == n || ToUpperLetter(page[k]) != ToUpperLetter(phrase[i])) return -1;
        ++i;
        ++k;
    }
}

}  // namespace

PhraseMatch FindPhraseInPage(const wxString& page, const wxString& phrase) {
    PhraseMatch match;
    const size_t n = page.length();
    bool inTag = false;
    for (size_t i = 0; i < n; ++i) {
        const wxChar c = page[i];
        if (inTag) {
            if (c == '>') inTag = false;
            continue;
        }
        if (c == '<') {
            inTag = true;
            continue;
        }
        // A match starts at the beginning of a word, never inside one.
        if (i > 0 && IsLetter(page[i - 1])) continue;
        const int h = MatchPrefixAt(page, i, phrase);
        if (h < 0) continue;
        const size_t e = i + h;
        if (e == n || !IsLetter(page[e])) {
            match.start = static_cast<int>(i);
            match.length = h;
            return match;
        }
    }
    return match;
}

wxString HighlightPhrase(const wxString& page, const PhraseMatch& match, const wxString& colour) {
    if (match.start < 0) return page;
    wxString out;
    out.reserve(page.length() + 50);
    out.append(page, 0, match.start);
    out += wxString::Format("<a name=%s></a><font color=%s><b>%s</b></font>", PhraseAnchorName,
                            colour, page.Mid(match.start, match.length));
    const size_t end = static_cast<size_t>(match.start + match.length);
    if (end < page.length()) out.append(page, end, wxString::npos);
    return out;
}
