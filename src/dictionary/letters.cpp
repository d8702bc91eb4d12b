// SPDX-License-Identifier: GPL-3.0-or-later
#include "letters.h"

#include <algorithm>
#include <vector>

// Decides which characters are letters and builds comparison, prefix matching, edit distance,
// accent folding and word splitting on that. This table drives both classification and case
// changes, each row holding two ranges a fixed distance apart. Accented Latin letters have a
// separate table: trimming keeps them, but the splitter breaks at them unless FoldAccents has made
// them plain first. WordList trims its input, then alternates NextWord and SkipToNextWord until
// the text ends.
const LetterRange LetterRanges[2] = {
    {0x0430, 0x044F, 0x0410, 0x042F},
    {0x0061, 0x007A, 0x0041, 0x005A},
};

wxChar ToUpperLetter(wxChar u) {
    for (const LetterRange& r : LetterRanges) {
        // The difference is negative, -0x20 in both rows: 'b' (0x62) becomes 'B' (0x42).
        if (u >= r.lowerFirst && u <= r.lowerLast) u = u + (r.upperLast - r.lowerLast);
    }
    return u;
}

bool IsLetter(wxChar u) {
    for (const LetterRange& r : LetterRanges) {
        if ((u >= r.upperFirst && u <= r.upperLast) || (u >= r.lowerFirst && u <= r.lowerLast))
            return true;
    }
    return false;
}

namespace {

// Code unit at pos, or 0 past the end: the strings behave as NUL-terminated.
inline wxChar At(const wxString& s, size_t pos) {
    return pos < s.length() ? static_cast<wxChar>(s[pos]) : 0;
}

// Folds to an unsigned 16-bit unit so the order matches the UTF-16 original on every platform.
inline std::uint16_t Folded(wxChar u) {
    return static_cast<std::uint16_t>(ToUpperLetter(u));
}

}  // namespace

// Leaves pos on the letter it returns, so the caller must step past it before the next call.
wxChar SkipToLetter(const wxString& s, size_t& pos) {
    for (;;) {
        const wxChar u = At(s, pos);
        if (u == 0 || IsLetter(u)) return u;
        ++pos;
    }
}

int CompareHeadwords(const wxString& a, const wxString& b) {
    size_t i = 0, j = 0;
    for (;;) {
        const std::uint16_t x = Folded(SkipToLetter(a, i));
        const std::uint16_t y = Folded(SkipToLetter(b, j));
        // The end of a string folds to 0, below any letter, so "ab" sorts before "abc".
        if (x != y) return x > y ? 1 : -1;
        // Both strings ended together; "ice-cream" and "icecream" therefore compare equal.
        if (x == 0) return 0;
        ++i;
        ++j;
    }
}

int MatchPrefix(const wxString& text, const wxString& prefix) {
    if (!IsLetter(At(text, 0))) return -1;
    size_t i = 0, k = 0;
    for (;;) {
        const std::uint16_t x = Folded(SkipToLetter(prefix, i));
        // Tested before text is skipped further, so k stays just after the last match: "icec"
        // against "ice-cream" gives 5. A prefix without letters gives 0, not -1.
        if (x == 0) return static_cast<int>(k);
        const std::uint16_t y = Folded(SkipToLetter(text, k));
        if (y != x) return -1;
        ++i;
        ++k;
    }
}

int EditDistance(const wxString& a, const wxString& b) {
    const size_t n = b.length();
    // Two rows suffice, as each cell depends only on the row above and the cell to its left.
    std::vector<std::int32_t> previous(n + 1), current(n + 1);
    for (size_t j = 0; j <= n; ++j) previous[j] = static_cast<std::int32_t>(j);
    for (size_t i = 1; i <= a.length(); ++i) {
        current[0] = static_cast<std::int32_t>(i);
        // Whole code units: cutting them to 16 bits would make distinct characters equal.
        const wxChar ca = ToUpperLetter(a[i - 1]);
        for (size_t j = 1; j <= n; ++j) {
            const std::int32_t cost = ca == ToUpperLetter(b[j - 1]) ? 0 : 1;
            // The three choices are replacing or keeping a character, inserting one of b, and
            // deleting one of a; "cat" to "Cart" costs 1.
            current[j] = std::min({previous[j - 1] + cost, current[j - 1] + 1, previous[j] + 1});
        }
        std::swap(previous, current);
    }
    // The swap leaves the finished row in previous; with an empty a it is still the initial row,
    // giving n.
    return previous[n];
}

wxString& LowerLetters(wxString& s) {
    for (const LetterRange& r : LetterRanges) {
        for (wxString::iterator it = s.begin(); it != s.end(); ++it) {
            const wxChar u = *it;
            if (u >= r.upperFirst && u <= r.upperLast)
                *it = static_cast<wxChar>(u + (r.lowerLast - r.upperLast));
        }
    }
    return s;
}

namespace {

// U+00C0..U+017F: the plain letter of each, '*' for one of two letters, ' ' for no letter.
const char kFoldFrom[] =
    "AAAAAA*CEEEEIIII"
    "DNOOOOO OUUUUY**"
    "aaaaaa*ceeeeiiii"
    "dnooooo ouuuuy*y"
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii**JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "Oo**RrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";
const wxChar kFoldFirst = 0xC0;
// The table holds one character for each code from kFoldFirst to here, 192 in all, so bounds and
// table must change together.
const wxChar kFoldLast = 0x17F;

// Each '*' in the table needs a case here; the empty default would drop the character from the
// folded text.
const char* TwoLetters(wxChar c) {
    switch (c) {
        case 0xC6:
            return "AE";
        case 0xE6:
            return "ae";
        case 0xDE:
            return "Th";
        case 0xFE:
            return "th";
        case 0xDF:
            return "ss";
        case 0x132:
            return "IJ";
        case 0x133:
            return "ij";
        case 0x152:
            return "OE";
        case 0x153:
            return "oe";
        default:
            return "";
    }
}

bool IsWordLetter(wxChar c) {
    return IsLetter(c) || IsAccentedLetter(c);
}

}  // namespace

bool IsAccentedLetter(wxChar c) {
    // The two blanks in the table, the multiplication and division signs, are not letters.
    return c >= kFoldFirst && c <= kFoldLast && kFoldFrom[c - kFoldFirst] != ' ';
}

wxString FoldAccents(const wxString& s) {
    wxString folded;
    folded.reserve(s.length());
    for (wxUniChar u : s) {
        const wxChar c = static_cast<wxChar>(u.GetValue());
        if (!IsAccentedLetter(c)) {
            folded += u;
            continue;
        }
        const char plain = kFoldFrom[c - kFoldFirst];
        if (plain == '*')
            folded += TwoLetters(c);
        else
            folded += static_cast<wxChar>(plain);
    }
    return folded;
}

wxString TrimToLetters(const wxString& s) {
    const size_t len = s.length();
    if (len == 0) return wxString();
    size_t f = 0;
    while (f < len && !IsWordLetter(s[f])) ++f;
    // Past this point a word letter exists, so the backward scan below stops before l can wrap
    // below 0.
    if (f == len) return wxString();
    size_t l = len - 1;
    while (!IsWordLetter(s[l])) --l;
    if (f == 0 && l == len - 1) return s;
    return s.substr(f, l - f + 1);
}

// Returns an empty string unless pos is on a letter, hence the call to SkipToNextWord between
// words.
wxString WordIterator::NextWord() {
    const std::int32_t start = pos;
    const std::int32_t len = static_cast<std::int32_t>(m_s.length());
    while (pos < len && IsLetter(m_s[pos])) ++pos;
    return m_s.substr(start, pos - start);
}

bool WordIterator::SkipToNextWord() {
    const std::int32_t len = static_cast<std::int32_t>(m_s.length());
    while (pos < len) {
        if (IsLetter(m_s[pos])) return true;
        ++pos;
    }
    return false;
}

WordList::WordList(const wxString& input) : text(TrimToLetters(input)) {
    // Without this return, the loop below would add one empty word.
    if (text.empty()) return;
    WordIterator it(text);
    do {
        words.Add(it.NextWord());
    } while (it.SkipToNextWord());
}

bool WordList::LooksLikeWord() const {
    if (text.empty()) return false;
    if (words.size() > 2) return false;
    size_t sum = 0;
    for (const wxString& w : words) sum += w.length();
    const double ratio = static_cast<double>(sum) / static_cast<double>(text.length());
    // Separators may take up only about a third of the text: "ice-cream" scores 8/9 and passes, "a
    // - b" scores 2/5 and fails.
    return ratio > 0.66;
}
