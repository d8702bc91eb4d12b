// SPDX-License-Identifier: GPL-3.0-or-later
#include "stress_duplicates.h"

#include <wx/wxcrt.h>

#include <vector>

namespace {

// Removes repeated translations from a sense by comparing them with their stress marks stripped.
// WithoutStressDuplicates cuts the text at the line breaks and hands each piece to OneLine, which
// splits it at separators, sets a leading label aside, drops repeats and joins the rest again.
// Each line starts with fresh lists, so a word found on two lines stays on both.
bool IsStressMark(wxUniChar c) {
    return c == wxUniChar(0x300) || c == wxUniChar(0x301);
}

wxString Unmarked(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        if (!IsStressMark(c)) out += c;
    }
    return out;
}

size_t MarkCount(const wxString& text) {
    size_t n = 0;
    for (wxUniChar c : text) n += IsStressMark(c) ? 1 : 0;
    return n;
}

// Whether the ';' at pos ends a character reference such as "&amp;" or "&#769;".
bool EndsReference(const wxString& line, size_t pos) {
    // The scan back accepts only ASCII letters, digits and '#', so a Cyrillic word before the ';'
    // stops it at once. With i < pos a bare "&;" is no reference.
    size_t i = pos;
    while (i > 0 && ((line[i - 1] < 128 && wxIsalnum(line[i - 1])) || line[i - 1] == '#')) --i;
    return i > 0 && i < pos && line[i - 1] == '&';
}

// "същ. " at the start of a line: a word that ends with a full stop, then a space.
size_t LabelLength(const wxString& item) {
    const size_t space = item.find(' ');
    if (space == wxString::npos || space < 2 || item[space - 1] != '.') return 0;
    for (size_t i = 0; i + 1 < space; ++i) {
        if (item[i] == '.' || item[i] == ',' || (item[i] >= '0' && item[i] <= '9')) return 0;
    }
    return space + 1;
}

wxString OneLine(const wxString& line) {
    // The line as translations and the separators before them.
    std::vector<wxString> items;
    std::vector<wxString> separators;  // separators[i] comes before items[i]; the first is ""
    size_t start = 0;
    separators.emplace_back();
    for (size_t i = 0; i + 1 < line.length(); ++i) {
        const wxUniChar c = line[i];
        // A separator counts only with a space after it, so "1,5" stays whole.
        if (line[i + 1] != ' ' || !(c == ',' || (c == ';' && !EndsReference(line, i)))) continue;
        items.push_back(line.Mid(start, i - start));
        separators.push_back(line.Mid(i, 2));
        start = i + 2;
        ++i;
    }
    items.push_back(line.Mid(start));
    if (items.size() < 2) return line;

    const size_t label = LabelLength(items[0]);
    std::vector<wxString> keys;
    std::vector<wxString> kept;
    std::vector<wxString> keptSeparators;
    for (size_t i = 0; i < items.size(); ++i) {
        const wxString word = i == 0 ? items[0].Mid(label) : items[i];
        const wxString key = Unmarked(word);
        size_t found = keys.size();
        // Keys are unique, so at most one matches.
        for (size_t k = 0; k < keys.size(); ++k) {
            if (keys[k] == key) found = k;
        }
        if (found == keys.size()) {
            keys.push_back(key);
            kept.push_back(word);
            keptSeparators.push_back(separators[i]);
        } else if (MarkCount(word) > MarkCount(kept[found])) {
            // The better marked form takes the earlier one's place and separator: "къща, дом,
            // къ́ща" becomes "къ́ща, дом". On equal counts the earlier form stays.
            kept[found] = word;
        }
    }
    wxString out = items[0].Left(label);
    for (size_t i = 0; i < kept.size(); ++i) out += keptSeparators[i] + kept[i];
    return out;
}

}  // namespace

wxString WithoutStressDuplicates(const wxString& senseText) {
    static const wxString kBreak = "<br />";
    wxString out;
    size_t pos = 0;
    for (;;) {
        const size_t next = senseText.find(kBreak, pos);
        if (next == wxString::npos) break;
        out += OneLine(senseText.Mid(pos, next - pos)) + kBreak;
        pos = next + kBreak.length();
    }
    // The last piece has no break after it; without any break it is the whole text.
    return out + OneLine(senseText.Mid(pos));
}
