// SPDX-License-Identifier: GPL-3.0-or-later
// Letters, the headword order, prefixes, edit distance, trimming and word splitting.
#include "dictionary/letters.h"

#include <gtest/gtest.h>

namespace {

wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// The count is 26 Latin and 32 Cyrillic letters in two cases each: 52 + 64 = 116. With the total
// fixed, the samples below only need to pin the edges of the ranges.
TEST(Letters, ExactlyTheBasicLatinAndCyrillicAlphabetsAreLetters) {
    int letters = 0;
    for (wxChar u = 0; u < 0x10000; ++u) letters += IsLetter(u) ? 1 : 0;
    EXPECT_EQ(letters, 116);
    // First and last letter of each of the four ranges.
    for (wxChar u : {L'a', L'z', L'A', L'Z', L'\x430', L'\x44F', L'\x410', L'\x42F'})
        EXPECT_TRUE(IsLetter(u)) << static_cast<int>(u);
    // The first four are the direct neighbours of A, Z, a and z. Cyrillic ё, Ё and ѝ and the Latin
    // é lie outside the ranges and do not count as letters here.
    for (wxChar u : {L'@', L'[', L'`', L'{', L'0', L'\x451', L'\x401', L'\x45D', L'\xE9', L'\0'})
        EXPECT_FALSE(IsLetter(u)) << static_cast<int>(u);
}

TEST(Letters, ToUpperLetterFoldsOnlyLowerCaseLetters) {
    const std::pair<wxChar, wxChar> cases[] = {
        {L'a', L'A'},         {L'z', L'Z'},         {L'A', L'A'},
        {L'\x430', L'\x410'}, {L'\x44F', L'\x42F'}, {L'\x410', L'\x410'},
        {L'\x451', L'\x451'}, {L'-', L'-'},         {L'\xE9', L'\xE9'},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ToUpperLetter(in), out) << static_cast<int>(in);
}

// The position is passed by reference and moved forward to the letter that is returned. At the end
// the result is 0 and the position equals the length, here 5.
TEST(Letters, SkipToLetterStopsOnALetterOrTheEnd) {
    const wxString s = "-'a b";
    size_t pos = 0;
    EXPECT_EQ(SkipToLetter(s, pos), L'a');
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(SkipToLetter(s, pos), L'a');  // does not move off a letter
    EXPECT_EQ(pos, 2u);
    pos = 3;
    EXPECT_EQ(SkipToLetter(s, pos), L'b');
    pos = 5;
    EXPECT_EQ(SkipToLetter(s, pos), 0);
    EXPECT_EQ(pos, 5u);
}

// Only letters count and case is ignored, so "co-op" equals "Coop", and two texts without letters
// are equal. Since ё is not in the letter table it is skipped too, which makes "ёж" equal to "ж".
// The space in "ice cream" is ignored, so its c is compared with the b of "icebox" and it sorts
// after. The result is exactly -1, 0 or 1.
TEST(Letters, CompareHeadwords) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    const Case cases[] = {
        {"Bill", "bill", 0},        {"abc", "abcd", -1},  {"abcd", "abc", 1}, {"zoo", "ад", -1},
        {"ад", "zoo", 1},           {"3-D", "d", 0},      {"", "...", 0},     {"ёж", "ж", 0},
        {"co-op", "Coop", 0},       {"co op", "coop", 0}, {"a", "B", -1},     {"Б", "а", 1},
        {"ice cream", "icebox", 1}, {"", "a", -1},        {"x y", "xy", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(CompareHeadwords(U(c.a), U(c.b)), c.result);
    }
}

// The result is the position in the text just after the last matched letter, counting the
// non-letters passed on the way: "icec" in "ice-cream" matches at 0, 1, 2 and 4 and gives 5. A
// text that is empty or starts with a non-letter gives -1 even for an empty prefix, while a prefix
// without letters matches any other text at 0.
TEST(Letters, MatchPrefix) {
    struct Case {
        const char* text;
        const char* prefix;
        int result;
    };
    const Case cases[] = {
        {"hello world", "hell", 4},
        {"ab", "abc", -1},
        {"'em", "em", -1},
        {"abc", "", 0},
        {"ABC", "ab", 2},
        {"ice-cream", "icec", 5},
        {"abc", "--", 0},
        {"", "", -1},
        {"'em", "", -1},
        {"hello world", "hellow", 7},
        {"мир", "МИ", 2},
        {"abc", "x", -1},
        {"abc", "a-b", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " | " + c.prefix);
        EXPECT_EQ(MatchPrefix(U(c.text), U(c.prefix)), c.result);
    }
}

// Unlike the headword order, this counts every character, so the hyphen in "ice-cream" costs one
// edit. There is no discount for swapped neighbours: "ab" to "ba" is 2. Case is folded for letters
// of the table only.
TEST(Letters, EditDistance) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    const Case cases[] = {
        {"Colour", "color", 1},
        {"ice-cream", "icecream", 1},
        {"", "abc", 3},
        {"abc", "", 3},
        {"", "", 0},
        {"kitten", "sitting", 3},
        {"МИР", "мир", 0},
        {"ab", "ba", 2},
        {"flaw", "lawn", 2},
        {"a b", "a-b", 1},
        {"ё", "Ё", 1},  // outside the letter table: no folding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(EditDistance(U(c.a), U(c.b)), c.result);
    }
    // Code points beyond 16 bits are compared whole, not cut to their low half.
    EXPECT_EQ(EditDistance(wxString(wxUniChar(0x1F600)), wxString(wxUniChar(0xF600))), 1);
}

TEST(Letters, LowerLettersAndTrimToLetters) {
    wxString s = U("HeLLo МИР Ё É");
    // The function changes its argument and also returns the result, so both are checked.
    EXPECT_EQ(LowerLetters(s), U("hello мир Ё É"));
    EXPECT_EQ(s, U("hello мир Ё É"));

    struct Case {
        const char* in;
        const char* out;
    };
    // Only the two ends are trimmed: the space inside "ice cream" stays. A text without letters
    // becomes empty.
    const Case cases[] = {
        {"  (hello!) ", "hello"},
        {"123 !", ""},
        {"", ""},
        {"abc", "abc"},
        {"-a-", "a"},
        {"x", "x"},
        {"'em", "em"},
        {" ice cream. ", "ice cream"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimToLetters(U(c.in)), U(c.out)) << c.in;
}

// The text is trimmed at both ends but keeps its inner signs, while the words are its runs of
// letters, so "don't" gives "don" and "t". LooksLikeWord goes by more than a bare majority of
// letters: "x y z" has 3 in 5 characters, or 0.6, and is refused, while "e.g" with 0.667 passes.
TEST(Letters, WordListSplitsAndJudgesWords) {
    struct Case {
        const char* in;
        const char* text;
        std::vector<const char*> words;
        bool looksLikeWord;
    };
    const Case cases[] = {
        {" e.g. ", "e.g", {"e", "g"}, true},    // 2 of 3 letters = 0.667
        {"x - y", "x - y", {"x", "y"}, false},  // 0.4
        {"x y z", "x y z", {"x", "y", "z"}, false},
        {"?!", "", {}, false},
        {"don't", "don't", {"don", "t"}, true},
        {"hello", "hello", {"hello"}, true},
        {"ice cream", "ice cream", {"ice", "cream"}, true},
        {"a--b", "a--b", {"a", "b"}, false},  // exactly 0.5
        {"добър ден", "добър ден", {"добър", "ден"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const WordList list(U(c.in));
        EXPECT_EQ(list.text, U(c.text));
        std::vector<wxString> expected;
        for (const char* w : c.words) expected.push_back(U(w));
        EXPECT_EQ(std::vector<wxString>(list.words.begin(), list.words.end()), expected);
        EXPECT_EQ(list.LooksLikeWord(), c.looksLikeWord);
    }
}

// NextWord stops on the character after the word and does not step over it, so calling it again
// gives an empty string. A caller has to alternate it with SkipToNextWord, whose false result
// marks the end.
TEST(Letters, WordIteratorWalksRunsOfLetters) {
    const wxString s = "ab, c";
    WordIterator it(s);
    EXPECT_EQ(it.NextWord(), "ab");
    EXPECT_EQ(it.NextWord(), "");  // standing on a non-letter
    EXPECT_TRUE(it.SkipToNextWord());
    EXPECT_EQ(it.NextWord(), "c");
    EXPECT_FALSE(it.SkipToNextWord());
    EXPECT_EQ(it.NextWord(), "");
}

// Accented Latin letters as a dictionary writes them; anything else left as it is. Trimming
// keeps them, so that the lookup sees the whole word.
TEST(Letters, FoldAccentsAndTrimKeepsThem) {
    // Folding can lengthen a text, as in Æ to AE, ß to ss or Þ to Th, so positions in the folded
    // text need not fit the original. Trimming accepts accented Latin letters at the ends although
    // IsLetter rejects é, but not ё, so "ёлка" loses its first letter.
    const struct {
        const char* text;
        const char* folded;
        const char* trimmed;
    } cases[] = {
        {"naïve", "naive", "naïve"},
        {"«Café»", "«Cafe»", "Café"},
        {"Æsop's œuvre", "AEsop's oeuvre", "Æsop's œuvre"},
        {"Straße", "Strasse", "Straße"},
        {"Þórr Łódź", "Thorr Lodz", "Þórr Łódź"},
        // Not letters: the signs between the accented letters, and letters of other scripts.
        {"2×3÷4", "2×3÷4", ""},
        {"ёлка", "ёлка", "лка"},
        {"ǅ", "ǅ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const wxString text = wxString::FromUTF8(c.text);
        EXPECT_EQ(FoldAccents(text).utf8_string(), c.folded);
        EXPECT_EQ(TrimToLetters(text).utf8_string(), c.trimmed);
    }
}

}  // namespace
