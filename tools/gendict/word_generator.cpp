// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_generator.h"

#include <iterator>

namespace {

// Makes up English-looking headwords and Bulgarian-looking translations by joining random picks
// from fixed tables. Every choice goes through Below, which takes one step of the generator's
// single state, so the output depends on the seed, the tables and the exact order of draws.
// Adding, removing or moving a draw or a table item changes what follows it. An item listed more
// than once is picked more often: the empty onset has 3 of 48 places.
const char* const Onsets[] = {
    "",   "",   "",   "b",  "bl", "br", "c",   "ch", "cl", "cr", "d",  "dr", "f", "fl", "fr", "g",
    "gl", "gr", "h",  "j",  "k",  "l",  "m",   "n",  "p",  "pl", "pr", "qu", "r", "s",  "sc", "sh",
    "sk", "sl", "sm", "sn", "sp", "st", "str", "sw", "t",  "th", "tr", "v",  "w", "wh", "y",  "z"};
const char* const Vowels[] = {"a", "a",  "e",  "e",  "e",  "i",  "i",  "o", "o",
                              "u", "ai", "ea", "ee", "ie", "oo", "ou", "y"};
const char* const Codas[] = {"",   "",   "",  "",   "b",  "ck", "d",  "ft", "g",
                             "l",  "ll", "m", "n",  "nd", "ng", "nt", "p",  "r",
                             "rd", "rk", "s", "ss", "st", "t",  "th", "x"};
// Five of the 16 places are empty, so about a third of the draws add no suffix.
const char* const Suffixes[] = {"",   "",     "",     "",     "",    "ing",  "ed",   "er",
                                "ly", "ness", "tion", "able", "ful", "less", "ment", "ous"};

// Bulgarian syllables, in UTF-8.
const char* const CyrillicSyllables[] = {
    "ба",  "ве",  "ги",  "до",  "жу",  "за",  "ки",  "ла",  "ме",  "но",  "по",   "ра",  "си",
    "та",  "ул",  "фо",  "ха",  "це",  "чи",  "ша",  "щу",  "ъл",  "ю",   "я",    "бре", "гла",
    "дри", "кло", "пра", "сто", "тру", "вън", "зем", "мор", "нощ", "път", "ръка", "стр", "ска",
    "ще",  "ка",  "не",  "ти",  "ло",  "ни",  "ва",  "ен",  "ов",  "ес",  "ат"};

const char* const Glosses[] = {"(informal)",  "(formal)",      "(figuratively)", "(archaic)",
                               "(technical)", "(of a person)", "(of a thing)",   "(colloquial)"};

const char* const Labels[] = {"същ.", "гл.", "прил.", "нареч."};

// N comes from the array itself, so a table can grow or shrink without a count to update.
template <typename T, size_t N>
const T& Pick(WordGenerator& g, const T (&items)[N]) {
    return items[g.Below(static_cast<std::uint32_t>(N))];
}

}  // namespace

std::uint64_t WordGenerator::Next() {
    // splitmix64: small, fast and the same everywhere.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    // The shift brings high bits down before each multiplication, which by itself carries changes
    // only upwards.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Scales the upper 32 bits of a draw to 0..n-1 without a division: for n = 10, an upper half of
// 0x80000000 gives 5 and the largest, 0xFFFFFFFF, gives 9. The product of two 32-bit values fits
// in 64 bits.
std::uint32_t WordGenerator::Below(std::uint32_t n) {
    return static_cast<std::uint32_t>((Next() >> 32) * n >> 32);
}

std::string WordGenerator::EnglishWord() {
    for (;;) {
        std::string w;
        const std::uint32_t syllables = 1 + Below(4);
        for (std::uint32_t i = 0; i < syllables; ++i) {
            // Separate statements keep the three draws in a fixed order; the operands of one long
            // + expression could be evaluated in another order by another compiler.
            w += Pick(*this, Onsets);
            w += Pick(*this, Vowels);
            w += Pick(*this, Codas);
        }
        w += Pick(*this, Suffixes);
        // A word outside 3 to 15 letters, such as a lone "a", is thrown away and drawn anew.
        if (w.size() >= 3 && w.size() <= 15) return w;
    }
}

std::string WordGenerator::Headword() {
    std::string h = EnglishWord();
    // One headword in ten becomes a phrase of two or three words. The second draw happens only for
    // the others, so about 4.5% get a capital.
    if (Below(10) == 0) {
        const std::uint32_t more = 1 + Below(2);
        for (std::uint32_t i = 0; i < more; ++i) h += " " + EnglishWord();
    } else if (Below(20) == 0) {
        h[0] = static_cast<char>(h[0] - 'a' + 'A');  // a name
    }
    return h;
}

wxString WordGenerator::CyrillicWord() {
    std::string w;
    const std::uint32_t syllables = 1 + Below(4);
    for (std::uint32_t i = 0; i < syllables; ++i) w += Pick(*this, CyrillicSyllables);
    return wxString::FromUTF8(w);
}

SourceEntry WordGenerator::Entry(const std::string& headword) {
    SourceEntry e;
    e.headword = wxString::FromUTF8(headword);
    // A third of the entries get two or three senses, the rest one.
    const std::uint32_t senses = Below(3) == 0 ? 2 + Below(2) : 1;
    for (std::uint32_t i = 0; i < senses; ++i) {
        SourceSense s;
        s.label = wxString::FromUTF8(Pick(*this, Labels));
        const std::uint32_t words = 1 + Below(3);
        for (std::uint32_t k = 0; k < words; ++k) {
            if (k > 0) s.text += Below(2) == 0 ? ", " : " ";
            s.text += CyrillicWord();
        }
        // The glosses are plain ASCII and need no UTF-8 conversion, unlike the labels.
        if (Below(3) == 0) s.notes.Add(Pick(*this, Glosses));
        e.senses.push_back(s);
    }
    return e;
}
