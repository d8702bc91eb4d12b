// SPDX-License-Identifier: GPL-3.0-or-later
// Similar words without the word index: four windows of at most 15 headwords, each 5 slots
// before where the shortened probe would stand and ending where the previous one began; fewest
// edits first, then dictionary order, 20 at most. (With the index, random_dictionary_test
// checks them against a scan of the whole dictionary.)
#include <gtest/gtest.h>

#include <algorithm>

#include "dictionary/dictionary.h"
#include "dictionary/word_key.h"
#include "dictionary_files.h"

namespace {

std::vector<wxString> Strings(const wxArrayString& a) {
    return {a.begin(), a.end()};
}

// Every two-letter headword "aa".."zz", so that slot = 26 × first + second.
std::vector<EntryLines> TwoLetterEntries() {
    std::vector<EntryLines> entries;
    for (wxChar a = 'a'; a <= 'z'; ++a)
        for (wxChar b = 'a'; b <= 'z'; ++b) entries.push_back({wxString(a) + b, "x"});
    return entries;
}

wxString TwoLetters(int slot) {
    return wxString(wxChar('a' + slot / 26)) + wxChar('a' + slot % 26);
}

TEST(SimilarWords, FourWindowsMoveTowardTheStart) {
    TempDir dir;
    Dictionary dictionary(WriteDictionary(dir.Path(), TwoLetterEntries()));
    // "mmx" stands before "mn" (slot 325): first window 320..334. The probe "mm" is found at
    // 324, but its window 319.. stops where the first began: only 319. The probe "m" stands
    // before "ma" (312): 307..318. The empty probe stands before "aa": 0..14.
    const int m = 12 * 26;
    const std::pair<int, int> windows[] = {
        {m + 13 - 5, m + 13 - 5 + 15}, {m + 12 - 5, m + 13 - 5}, {m - 5, m + 12 - 5}, {0, 15}};
    std::vector<std::pair<int, int>> met;  // distance, slot
    for (const auto& [from, to] : windows)
        for (int slot = from; slot < to; ++slot) {
            const int d = DamerauDistance("mmx", WordKey(TwoLetters(slot)));
            if (d <= 3) met.emplace_back(d, slot);
        }
    ASSERT_EQ(met.size(), 15u + 1 + 12 + 15);
    std::sort(met.begin(), met.end());
    std::vector<wxString> best;
    for (size_t i = 0; i < 20; ++i) best.push_back(TwoLetters(met[i].second));
    ASSERT_EQ(best.front(), "mm");  // the only one a letter away
    // The windows reach back to "aa": a far window's word still ranks by its distance.
    ASSERT_NE(std::find(best.begin(), best.end(), "am"), best.end());

    EXPECT_EQ(Strings(dictionary.SimilarWords("mmx")), best);
}

TEST(SimilarWords, OnlyCloseHeadwordsNearestFirst) {
    TempDir dir;
    Dictionary dictionary(WriteDictionary(dir.Path(), {{"collar", "x"},
                                                       {"colonel", "x"},
                                                       {"color", "x"},
                                                       {"colour", "x"},
                                                       {"coloured", "x"},
                                                       {"column", "x"},
                                                       {"comb", "x"},
                                                       {"cooler", "x"},
                                                       {"dollar", "x"}}));
    // Distances from "colur": color, colour 1; collar, column, cooler 2; coloured, comb,
    // dollar 3; colonel 4. The first window (slots 1..8) holds all but collar, which the
    // second pass ("colu") meets; equal distances go in dictionary order.
    EXPECT_EQ(Strings(dictionary.SimilarWords("colur")),
              (std::vector<wxString>{"color", "colour", "collar", "column", "cooler", "coloured",
                                     "comb", "dollar"}));
    // A word that is a headword comes first, at distance 0.
    EXPECT_EQ(dictionary.SimilarWords("Colour").front(), "colour");
}

TEST(SimilarWords, EndsOfTheDictionary) {
    TempDir dir;
    Dictionary dictionary(WriteDictionary(dir.Path(), {{"ab", "x"}, {"ac", "x"}, {"b", "x"}}));
    // After every headword: the window reaches the final slot, whose empty headword is no word.
    EXPECT_EQ(Strings(dictionary.SimilarWords("bz")), (std::vector<wxString>{"b", "ab", "ac"}));
    EXPECT_EQ(Strings(dictionary.SimilarWords("a")), (std::vector<wxString>{"ab", "ac", "b"}));
    TempDir empty;
    Dictionary none(WriteDictionary(empty.Path(), {}));
    EXPECT_TRUE(none.SimilarWords("a").empty());
}

TEST(SimilarWords, GlobalLookupTrimsTheText) {
    TempDir dir;
    Dictionary dictionary =
        OpenDictionaryFile(WriteDictionary(dir.Path(), {{"color", "x"}, {"colour", "x"}}));
    EXPECT_EQ(Strings(dictionary.GetSimilarWords("  colr!! ")),
              (std::vector<wxString>{"color", "colour"}));
    EXPECT_TRUE(dictionary.GetSimilarWords("?!").empty());  // no letters, nothing near it
}

}  // namespace
