// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_forms.h"

#include <wx/ffile.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "file_pair.h"
#include "word_key.h"

namespace {

// Turns an inflected English word into the base words it may come from, by two routes: a sorted
// table of form and base pairs read from a file, and suffix rules that need no data. Loading
// checks the whole table before keeping it as one text plus line offsets, and lookups then search
// that text by halving. The candidates of both routes are joined with the table's first and
// repeats removed. The rules produce non-words freely, so a candidate means nothing until it is
// looked up. Without a loaded table the rules still answer.
const char kFormsHeader[] = "# orvik word forms 2 ";
// The first version, written before the files named their dictionary.
const char kFirstFormsHeader[] = "# orvik word forms 1";

inline bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Lower case only, so text that may hold capitals has to be folded before it is tested here.
inline bool IsAsciiLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// A stem ending consonant-vowel-consonant (hop, com, us) usually lost a silent e: hoping,
// coming, using. w, x and y are not doubled or silenced that way (showing, boxing, playing).
bool EndsShort(const std::string& stem) {
    const size_t n = stem.size();
    if (n < 2) return false;
    const char last = stem[n - 1];
    if (IsVowel(last) || last == 'w' || last == 'x' || last == 'y') return false;
    if (!IsVowel(stem[n - 2])) return false;
    // A two-letter stem such as us is short by itself. In a longer one the letter before the vowel
    // must be a consonant, so hop is short and read is not.
    return n == 2 || !IsVowel(stem[n - 3]);
}

// Finds a consonant doubled before a suffix, as in hopp from hopping. A double vowel does not
// count, so agree keeps both its letters.
bool EndsDoubled(const std::string& stem) {
    const size_t n = stem.size();
    return n >= 3 && stem[n - 1] == stem[n - 2] && !IsVowel(stem[n - 1]);
}

bool EndsWith(const std::string& s, const char* tail) {
    const size_t t = std::char_traits<char>::length(tail);
    return s.size() >= t && s.compare(s.size() - t, t, tail) == 0;
}

// Stems for a suffix that may have dropped an e or doubled the last consonant.
void AddStems(const std::string& stem, std::vector<std::string>& out) {
    if (stem.size() < 2) return;
    if (EndsShort(stem)) {
        // The order of insertion is the ranking: for a short stem the silent e is the better
        // guess, so hop gives hope before hop. In the other branch the bare stem leads, and hopp
        // gives hopp, hop, hoppe.
        out.push_back(stem + "e");
        out.push_back(stem);
    } else {
        out.push_back(stem);
        if (EndsDoubled(stem)) out.push_back(stem.substr(0, stem.size() - 1));
        out.push_back(stem + "e");
    }
}

}  // namespace

std::string FormsFileHeader(const PairIdentity& pair) {
    return kFormsHeader + pair.Hex() + "\n";
}

wxString WordForms::PathFor(const wxString& indexPath) {
    return PathBesideIndex(indexPath, ".forms");
}

// The old table is cleared at once, and the new one is built in local variables that are swapped
// in after the last line has passed. A failure at any point therefore leaves the object empty and
// not loaded, never half filled.
bool WordForms::Load(const wxString& path, const PairIdentity& pair, wxString& error) {
    m_loaded = false;
    m_maxIrregularShrink = 0;
    m_lines.clear();
    m_text.clear();
    wxFFile file;
    if (!wxFileExists(path) || !file.Open(path, "rb")) {
        error = "cannot read " + path;
        return false;
    }
    std::string bytes;
    const wxFileOffset size = file.Length();
    // A forms file is some tens of kilobytes; anything far larger is not one.
    if (size < 0 || size > (16 << 20)) {
        error = path + " is not a word forms file (size)";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        error = "cannot read " + path;
        return false;
    }

    // Lines are taken apart in place and only their offsets kept, which keeps the start-up
    // cost of some thousand lines near a tenth of a millisecond. WordNet's forms are ASCII;
    // only a text with other bytes is checked as UTF-8.
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; }) &&
        wxConvUTF8.ToWChar(nullptr, 0, bytes.data(), bytes.size()) == wxCONV_FAILED) {
        error = path + " is not UTF-8 text";
        return false;
    }
    std::vector<Line> read;
    read.reserve(bytes.size() / 12);
    size_t shrink = 0;
    size_t at = 0, lineNumber = 0;
    const char* previous = nullptr;
    size_t previousLength = 0;
    while (at < bytes.size()) {
        const char* line = bytes.data() + at;
        const char* newline = static_cast<const char*>(std::memchr(line, '\n', bytes.size() - at));
        const size_t length = newline ? static_cast<size_t>(newline - line) : bytes.size() - at;
        const std::uint32_t start = static_cast<std::uint32_t>(at);
        // Steps over the line end too. After a last line without one, this lands one past the
        // size, which still ends the loop.
        at += length + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            const std::string_view first(line, length);
            const size_t prefix = std::strlen(kFormsHeader);
            PairIdentity made;
            // Tested before the general check, which would otherwise report an older file as
            // malformed instead of asking for a new conversion.
            if (first == kFirstFormsHeader) {
                error = path + " was made by an older orvik-mkdict; convert the dictionary again";
                return false;
            }
            // The prefix must be compared first: taking the rest of a line shorter than the prefix
            // would throw.
            if (first.substr(0, prefix) != kFormsHeader ||
                !PairIdentity::FromHex(std::string(first.substr(prefix)), made)) {
                error =
                    path + ": line 1 is not \"" + kFormsHeader + "\" and a dictionary's identity";
                return false;
            }
            if (made != pair) {
                error = path + " was made for another version of the dictionary";
                return false;
            }
            continue;
        }
        // Blank lines leave previous as it was, so the order is still checked across them.
        if (length == 0) continue;
        const char* tab = static_cast<const char*>(std::memchr(line, '\t', length));
        const size_t formLength = tab ? static_cast<size_t>(tab - line) : 0;
        const size_t baseLength = tab ? length - formLength - 1 : 0;
        // A line without a tab has both lengths zero and fails here, as does one with nothing on
        // either side of the tab.
        bool ok = formLength > 0 && baseLength > 0;
        for (size_t i = 0; ok && i < formLength; ++i) ok = IsAsciiLetter(line[i]);
        // Control characters are refused, among them a second tab and the carriage return of a
        // Windows line end. The unsigned cast lets the bytes of non-ASCII letters through.
        for (size_t i = formLength + 1; ok && i < length; ++i)
            ok = static_cast<unsigned char>(line[i]) >= 0x20;
        // Irregular's binary search depends on this order. Equal forms may follow each other,
        // since one form can have several bases, and a form comes before its own extensions: go,
        // then goes.
        if (ok && previous) {
            const int c = std::memcmp(previous, line, std::min(previousLength, formLength));
            ok = c < 0 || (c == 0 && previousLength <= formLength);
        }
        if (!ok) {
            error = wxString::Format("%s: line %zu is not \"form<TAB>base\" in order", path,
                                     lineNumber);
            return false;
        }
        read.push_back({start, static_cast<std::uint16_t>(std::min<size_t>(formLength, 0xFFFF)),
                        static_cast<std::uint32_t>(length)});
        // Only plain letters count: the bound must not fall short.
        size_t baseLetters = 0;
        // Setting bit 0x20 folds capitals to lower case. Hyphens, spaces and non-ASCII letters are
        // left out, which can only make the shrink larger. For children and child it is 8 - 5 = 3.
        for (size_t i = formLength + 1; i < length; ++i)
            baseLetters += IsAsciiLetter(static_cast<char>(line[i] | 0x20));
        if (formLength > baseLetters) shrink = std::max(shrink, formLength - baseLetters);
        previous = line;
        previousLength = formLength;
    }
    if (lineNumber == 0) {
        error = path + " is empty";
        return false;
    }
    // The lines hold offsets rather than pointers, so they stay valid when the text changes owner.
    m_text.swap(bytes);
    m_lines.swap(read);
    m_maxIrregularShrink = shrink;
    m_loaded = true;
    return true;
}

std::vector<BaseCandidate> WordForms::Irregular(const std::string& formKey) const {
    std::vector<BaseCandidate> out;
    auto formOf = [this](const Line& l) {
        return std::string_view(m_text.data() + l.start, l.formLength);
    };
    auto it = std::lower_bound(m_lines.begin(), m_lines.end(), std::string_view(formKey),
                               [&](const Line& l, std::string_view k) { return formOf(l) < k; });
    for (; it != m_lines.end() && formOf(*it) == formKey; ++it) {
        // The extra one is the tab: for went and go the line is 7 bytes long, the form takes 4,
        // and the base is the 2 bytes from position 5.
        const wxString base = wxString::FromUTF8(m_text.data() + it->start + it->formLength + 1,
                                                 it->length - it->formLength - 1);
        out.push_back({WordKey(base), base});
    }
    return out;
}

std::vector<BaseCandidate> WordForms::Candidates(const std::string& formKey) const {
    std::vector<BaseCandidate> out = Irregular(formKey);
    for (const std::string& key : RegularBaseKeys(formKey))
        out.push_back({key, wxString::FromUTF8(key)});
    std::vector<BaseCandidate> unique;
    for (BaseCandidate& c : out) {
        // The first candidate with a key wins, so a base listed in the file keeps its own spelling
        // over the same key made by rule. A form listed as its own base is dropped.
        if (c.key.empty() || c.key == formKey) continue;
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const BaseCandidate& u) { return u.key == c.key; }))
            unique.push_back(std::move(c));
    }
    return unique;
}

std::size_t WordForms::MaxBaseShrink() const {
    // RegularBaseKeys takes at most four letters off: -ing or -est after a doubled consonant.
    constexpr std::size_t kMaxRuleShrink = 4;
    return std::max(kMaxRuleShrink, m_maxIrregularShrink);
}

// The rules do not exclude each other, and the order in which they add keys is the ranking:
// studies gives study, studie, studi. A key with a space, apostrophe, hyphen or non-ASCII letter
// gets no candidates.
std::vector<std::string> RegularBaseKeys(const std::string& key) {
    std::vector<std::string> out;
    const size_t n = key.size();
    if (n < 3 || !std::all_of(key.begin(), key.end(), IsAsciiLetter)) return out;
    auto cut = [&](size_t k) { return key.substr(0, n - k); };

    // Four-letter words are left to the plain -s rule below, which turns ties into tie.
    if (EndsWith(key, "ies") && n > 4) out.push_back(cut(3) + "y");
    // Both endings are offered because the spelling does not tell them apart: wolves needs wolf,
    // knives needs knife.
    if (EndsWith(key, "ves") && n > 4) {
        out.push_back(cut(3) + "f");
        out.push_back(cut(3) + "fe");
    }
    if (EndsWith(key, "s") && !EndsWith(key, "ss")) {
        out.push_back(cut(1));                           // words, horses, uses, John's
        if (EndsWith(key, "es")) out.push_back(cut(2));  // boxes, goes, watches
    }
    if (EndsWith(key, "ied") && n > 4) out.push_back(cut(3) + "y");
    if (EndsWith(key, "ed") && n > 3) AddStems(cut(2), out);
    if (EndsWith(key, "ying") && n > 5) out.push_back(cut(4) + "ie");  // lying, dying
    if (EndsWith(key, "ing") && n > 4) AddStems(cut(3), out);
    if (EndsWith(key, "iest") && n > 5) out.push_back(cut(4) + "y");
    if (EndsWith(key, "est") && n > 4) AddStems(cut(3), out);
    // Adverbs lead to their adjective: happily, agreeably, deeply.
    if (EndsWith(key, "ily") && n > 4) out.push_back(cut(3) + "y");
    // Restores the e that -ly replaced: agreeably loses its y and becomes agreeable. The next rule
    // still adds agreeab behind it.
    if ((EndsWith(key, "ably") || EndsWith(key, "ibly")) && n > 5) out.push_back(cut(1) + "e");
    if (EndsWith(key, "ly") && n > 4) out.push_back(cut(2));
    if (EndsWith(key, "ier") && n > 4) out.push_back(cut(3) + "y");
    if (EndsWith(key, "er") && n > 3) AddStems(cut(2), out);

    std::vector<std::string> unique;
    for (std::string& k : out) {
        // Keeps the first of equal keys, and so its rank, and drops single letters: yes gives ye,
        // but not y.
        if (k.size() >= 2 && std::find(unique.begin(), unique.end(), k) == unique.end())
            unique.push_back(std::move(k));
    }
    return unique;
}
