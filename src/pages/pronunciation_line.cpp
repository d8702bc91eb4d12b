// SPDX-License-Identifier: GPL-3.0-or-later
#include "pronunciation_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

namespace {

// Picks at most two transcriptions of an entry and writes them between slashes. PronunciationLine
// has SplitTranscriptionLine cut the line into items, which PickPronunciations divides into
// phonemic and phonetic pools. Describe scores the symbols of each item, IsAmericanLike turns the
// scores into a side, and Pick takes the best of a side. The American pick must come first,
// because the British one is then compared with it for nearness.
bool IsVowel(wxUniChar c) {
    static const wxString vowels = wxString::FromUTF8("aeiouyæɑɒɔəɛɜɪʊʌɐøɵʉœɞɘɤɯʏɨɚɝ");
    return vowels.find(c) != wxString::npos;
}

// Length marks and combining diacritics belong to the vowel before them.
bool IsVowelMark(wxUniChar c) {
    const auto v = c.GetValue();
    return v == 0x2D0 || v == 0x2D1 || (v >= 0x300 && v <= 0x36F);
}

// Covers plain r, ɹ (0x279) and ɻ (0x27B).
bool IsR(wxUniChar c) {
    return c == 'r' || c == wxUniChar(0x279) || c == wxUniChar(0x27B);
}

// The symbols a learner's dictionary uses for English outside the vowels.
bool IsStandardOther(wxUniChar c) {
    static const wxString others = wxString::FromUTF8("pbtdkɡgfvθðszʃʒhmnŋlrɹjw ˈˌ.");
    return others.find(c) != wxString::npos;
}

// The whole run must equal one entry, so a listed vowel with a combining diacritic added is not
// standard.
bool IsStandardVowel(const wxString& run) {
    static const std::array<const char*, 33> standard = {
        "ɪ",  "e",  "ɛ",  "æ",  "ʌ",  "ʊ",  "ə",  "i",   "iː",  "u",  "uː",
        "ɑ",  "ɑː", "ɒ",  "ɔ",  "ɔː", "ɜː", "ɚ",  "ɝ",   "ɝː",  "eɪ", "aɪ",
        "ɔɪ", "əʊ", "aʊ", "oʊ", "ɪə", "eə", "ʊə", "aɪə", "aʊə", "iə", "uə"};
    for (const char* s : standard) {
        if (wxString::FromUTF8(s) == run) return true;
    }
    return false;
}

// Steps over what does not change which sound comes next.
bool IsSeparator(wxUniChar c) {
    // 0x2C8 and 0x2CC are the primary and secondary stress marks.
    return c == '.' || c == wxUniChar(0x2C8) || c == wxUniChar(0x2CC);
}

// The evidence Describe gathers from one transcription. During the scan standard can only be
// cleared and rhotic only set, so one symbol is enough to settle either.
struct Features {
    bool rhotic = false;
    bool standard = true;
    int british = 0;             // weighted count of ɔː, ɒ, ɜː, ɑː, əʊ
    int american = 0;            // weighted count of ɑ (short), ɚ, ɝ, ɔ before r
    bool americanVowel = false;  // also oʊ, which counts for the side but not the score
    int optional = 0;            // bracketed, optional sounds
};

// Makes one pass from left to right in which every branch moves i forward. For "fɔɹ" the short ɔ
// scores nothing by itself, but the final ɹ follows a vowel with none after it, so rhotic is set
// and american becomes 1.
Features Describe(const wxString& t) {
    Features f;
    const size_t n = t.length();
    int depth = 0;
    size_t i = 0;
    while (i < n) {
        const wxUniChar c = t[i];
        if (c == '(') {
            ++depth;
            ++f.optional;
            // Brackets are the learners' own way to mark an optional r or (j), nothing else.
            const size_t close = t.find(')', i);
            const wxString inner =
                close == wxString::npos ? wxString() : t.Mid(i + 1, close - i - 1);
            // A bracket that is never closed has an empty inner text and so also clears standard.
            if (inner.length() != 1 || !(IsR(inner[0]) || inner[0] == 'j' || inner[0] == 'h'))
                f.standard = false;
            // Only the bracket itself is stepped over; the symbols inside are scanned by the next
            // rounds.
            ++i;
            continue;
        }
        if (c == ')') {
            // A stray ')' must not take depth below zero, or the depth test for r would fail from
            // there on.
            if (depth > 0) --depth;
            ++i;
            continue;
        }
        if (IsVowel(c) || IsVowelMark(c)) {
            size_t end = i;
            while (end < n && (IsVowel(t[end]) || IsVowelMark(t[end]))) ++end;
            // A run is unbroken: a dot, stress mark or bracket between two vowels splits them into
            // separate runs.
            const wxString run = t.Mid(i, end - i);
            if (!IsStandardVowel(run)) f.standard = false;
            for (size_t k = 0; k < run.length(); ++k) {
                const wxUniChar v = run[k];
                // Only the full length mark counts as long; the half-long 0x2D1 does not.
                const bool isLong = k + 1 < run.length() && run[k + 1] == wxUniChar(0x2D0);
                if (v == wxUniChar(0x25A) || v == wxUniChar(0x25D)) {  // ɚ ɝ
                    f.rhotic = true;
                    f.american += 2;
                } else if (v == wxUniChar(0x251)) {  // ɑ
                    if (isLong)
                        f.british += 1;
                    else
                        f.american += 2;
                } else if (v == wxUniChar(0x254) && isLong) {  // ɔː
                    f.british += 3;
                } else if (v == wxUniChar(0x252)) {  // ɒ
                    f.british += 2;
                } else if (v == wxUniChar(0x25C) && isLong) {  // ɜː
                    f.british += 2;
                } else if (v == wxUniChar(0x259) && k + 1 < run.length() &&
                           run[k + 1] == wxUniChar(0x28A)) {  // əʊ
                    f.british += 1;
                } else if (v == 'o' && k + 1 < run.length() && run[k + 1] == wxUniChar(0x28A)) {
                    f.americanVowel = true;  // oʊ
                }
            }
            i = end;
            continue;
        }
        if (!IsStandardOther(c)) f.standard = false;
        // An r in brackets is optional and therefore no evidence of a rhotic accent: "fɔː(r)" does
        // not set rhotic.
        if (IsR(c) && depth == 0) {
            // An r after a vowel and not before one is what a rhotic accent keeps.
            size_t back = i;
            while (back > 0 &&
                   (IsVowelMark(t[back - 1]) || t[back - 1] == '(' || t[back - 1] == ')'))
                --back;
            // Looking past separators keeps an r that leads into the next syllable from counting:
            // in "vɛr.i" the dot is skipped and i is found, so rhotic stays unset.
            size_t ahead = i + 1;
            while (ahead < n && (IsSeparator(t[ahead]) || t[ahead] == ')')) ++ahead;
            const bool afterVowel = back > 0 && IsVowel(t[back - 1]);
            const bool beforeVowel = ahead < n && IsVowel(t[ahead]);
            if (afterVowel && !beforeVowel) {
                f.rhotic = true;
                if (t[back - 1] == wxUniChar(0x254)) f.american += 1;  // ɔr, as in /fɔɹ/
            }
        }
        ++i;
    }
    return f;
}

// A rhotic r decides alone, whatever the British score. Otherwise one British sign outweighs the
// American ones: "goʊ" is American-like, "gəʊ" is not. A text with no signs, such as "bɪt", gives
// false and so competes for the British side.
bool IsAmericanLike(const Features& f) {
    return f.rhotic || ((f.american > 0 || f.americanVowel) && f.british == 0);
}

struct Candidate {
    wxString text;
    Features features;
};

// Keeps the order of the input, on which the tie rule in Pick depends.
std::vector<Candidate> Candidates(const std::vector<Transcription>& all, bool phonetic) {
    std::vector<Candidate> out;
    for (const Transcription& t : all) {
        if (t.phonetic == phonetic && !t.text.empty()) out.push_back({t.text, Describe(t.text)});
    }
    return out;
}

// How many single-symbol edits turn a into b.
size_t EditDistance(const wxString& a, const wxString& b) {
    // A single row is enough: after round i, row[j] is the distance from the first i symbols of a
    // to the first j of b.
    std::vector<size_t> row(b.length() + 1);
    for (size_t j = 0; j <= b.length(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.length(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.length(); ++j) {
            // The old value is saved before it is overwritten, since it is the diagonal neighbour
            // of the next column.
            const size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.length()];
}

// The best of the pool for one side, or none; of equals, the one nearest to the other side's
// pick (the same speaker's two accents), then the earlier one.
std::optional<wxString> Pick(const std::vector<Candidate>& pool, bool american,
                             const std::optional<wxString>& other) {
    std::optional<wxString> best;
    std::tuple<bool, int, int, long> bestScore{false, -1, 0, 0};
    for (const Candidate& c : pool) {
        if (IsAmericanLike(c.features) != american) continue;
        // Negated so that fewer edits compare as greater; without another pick all candidates get
        // 0.
        const long nearness = other ? -static_cast<long>(EditDistance(c.text, *other)) : 0;
        // Tuples compare from left to right: a standard transcription beats any non-standard one,
        // then the side's score decides, then fewer bracketed sounds, and nearness only after all
        // of these are equal.
        const std::tuple<bool, int, int, long> score{
            c.features.standard, american ? c.features.american : c.features.british,
            -c.features.optional, nearness};
        if (!best || score > bestScore) {  // ties keep the earlier one
            best = c.text;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

// Strips one outer pair of brackets, then cuts at semicolons; an item still in brackets is
// phonetic. "[a; [b]]" becomes "a; [b]" and yields a as phonemic and b as phonetic.
std::vector<Transcription> SplitTranscriptionLine(const wxString& line) {
    std::vector<Transcription> out;
    wxString body = line;
    body.Trim(true).Trim(false);
    if (body.StartsWith("[") && body.EndsWith("]")) body = body.Mid(1, body.length() - 2);
    size_t pos = 0;
    // The last item sets pos to one past the length, which ends the loop; an empty body makes one
    // round, whose empty item is dropped.
    while (pos <= body.length()) {
        size_t end = body.find(';', pos);
        if (end == wxString::npos) end = body.length();
        wxString item = body.Mid(pos, end - pos);
        item.Trim(true).Trim(false);
        Transcription t;
        if (item.length() >= 2 && item.StartsWith("[") && item.EndsWith("]")) {
            t.phonetic = true;
            item = item.Mid(1, item.length() - 2);
        }
        t.text = item;
        bool repeated = item.empty();
        // Only the texts are compared, so a repeat is dropped even if its brackets differ, and the
        // first one's phonetic flag stands.
        for (const Transcription& seen : out) repeated = repeated || seen.text == item;
        if (!repeated) out.push_back(t);
        pos = end + 1;
    }
    return out;
}

wxArrayString PickPronunciations(const std::vector<Transcription>& all) {
    const std::vector<Candidate> phonemic = Candidates(all, false);
    const std::vector<Candidate> phonetic = Candidates(all, true);

    std::optional<wxString> american = Pick(phonemic, true, std::nullopt);
    // The phonetic pool is a fallback, used for a side only when no phonemic transcription belongs
    // to it.
    if (!american) american = Pick(phonetic, true, std::nullopt);
    std::optional<wxString> british = Pick(phonemic, false, american);
    if (!british) british = Pick(phonetic, false, american);

    wxArrayString shown;
    if (british && american) {
        shown.Add(*british);
        shown.Add(*american);
        return shown;
    }
    // No pair: the British-like one (if any) and then the first others.
    const std::vector<Candidate>& pool = phonemic.empty() ? phonetic : phonemic;
    if (british) shown.Add(*british);
    // Non-standard transcriptions fill the free places only when the pool has no standard one at
    // all.
    bool anyStandard = false;
    for (const Candidate& c : pool) anyStandard = anyStandard || c.features.standard;
    for (const Candidate& c : pool) {
        if (shown.size() == 2) break;
        // The Index test keeps the British pick, already added, from appearing twice.
        if ((c.features.standard || !anyStandard) && shown.Index(c.text) == wxNOT_FOUND)
            shown.Add(c.text);
    }
    return shown;
}

// For "[goʊ; gəʊ]" the American pick is goʊ and the British one gəʊ, giving "/gəʊ/ /goʊ/". A line
// without transcriptions gives an empty string, which AppendEntry takes as the sign to leave the
// pronunciation out.
wxString PronunciationLine(const wxString& transcriptionLine) {
    wxString line;
    for (const wxString& t : PickPronunciations(SplitTranscriptionLine(transcriptionLine))) {
        if (!line.empty()) line += ' ';
        line += '/' + t + '/';
    }
    return line;
}
