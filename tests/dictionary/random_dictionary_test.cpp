// SPDX-License-Identifier: GPL-3.0-or-later
// The on-disk lookups against a plain linear scan of the same entries, on generated
// dictionaries of many sizes (fixed seeds, so a failure repeats).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "dictionary/dictionary.h"
#include "dictionary/word_key.h"
#include "dictionary_files.h"

namespace {

// Optimal string alignment distance, written plainly: the full table, no early exit.
int ReferenceDistance(const std::string& a, const std::string& b) {
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

// Headwords and queries from a small alphabet, so that searches meet near misses, shared
// prefixes, case differences and non-letters inside and at the start of words.
class WordMaker {
  public:
    explicit WordMaker(unsigned seed) : random(seed) {}

    wxString Word(bool allowLeadingNonLetter) {
        static const wchar_t letters[] = L"abcABC\x430\x431\x410";  // a b c A B C а б А
        static const wchar_t others[] = L"- '";
        wxString w;
        if (allowLeadingNonLetter && Chance(10)) w += others[Pick(3)];
        const int length = 1 + Pick(5);
        for (int i = 0; i < length; ++i) {
            w += letters[Pick(9)];
            if (i + 1 < length && Chance(12)) w += others[Pick(3)];
        }
        return w;
    }
    int Pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    bool Chance(int oneIn) { return Pick(oneIn) == 0; }

    // A query near a headword: itself re-cased, cut short, or with a letter changed or added.
    wxString Near(const wxString& headword) {
        wxString w = headword;
        switch (Pick(5)) {
            case 0:
                w.MakeUpper();
                break;
            case 1:
                w.Truncate(1 + Pick(static_cast<int>(w.length())));
                break;
            case 2:
                w[Pick(static_cast<int>(w.length()))] = L'b';
                break;
            case 3:
                w += L'a';
                break;
            default:
                break;
        }
        return w;
    }

  private:
    std::mt19937 random;
};

// The dictionary as a plain list: slot i holds headword i, slot n is the end of the text.
struct Model {
    std::vector<EntryLines> entries;

    std::uint32_t Count() const { return static_cast<std::uint32_t>(entries.size() + 1); }
    wxString Headword(std::uint32_t slot) const {
        return slot < entries.size() ? entries[slot].front() : wxString();
    }
    wxString Text(std::uint32_t slot) const {
        wxString text;
        for (const wxString& line : entries[slot]) text += line + "\r\n";
        return text;
    }
    // The slot that compares equal, or the first whose headword sorts after the word.
    std::uint32_t Position(const wxString& word, bool& found) const {
        for (std::uint32_t i = 0; i < entries.size(); ++i) {
            const int r = CompareHeadwords(entries[i].front(), word);
            if (r >= 0) {
                found = r == 0;
                return i;
            }
        }
        found = false;
        return Count();
    }
    std::vector<wxString> Prefix(const wxString& word) const {
        bool found;
        std::vector<wxString> result;
        for (std::uint32_t slot = Position(word, found);
             result.size() < 10 && MatchPrefix(Headword(slot), word) != -1; ++slot)
            result.push_back(Headword(slot));
        return result;
    }
    // How often each run of Latin letters occurs in the glosses (every line but the headword
    // and a transcription), lower-cased.
    std::map<std::string, std::uint32_t> GlossCounts() const {
        std::map<std::string, std::uint32_t> counts;
        for (const EntryLines& entry : entries) {
            for (size_t i = 1; i < entry.size(); ++i) {
                if (entry[i].StartsWith("[")) continue;
                std::string run;
                for (wxUniChar u : entry[i] + " ") {
                    const wxUniChar c = u.GetValue() < 0x80 ? u : wxUniChar(' ');
                    if (c.IsAscii() && std::isalpha(static_cast<unsigned char>(c.GetValue()))) {
                        run += static_cast<char>(std::tolower(c.GetValue()));
                    } else if (!run.empty()) {
                        ++counts[run];
                        run.clear();
                    }
                }
            }
        }
        return counts;
    }
    // Every headword within two edits (with the word index), and those within three in the
    // four windows near the word's place; by distance, then the more common, then slot; 20 at
    // most.
    std::vector<wxString> Similar(const wxString& word, bool withIndex) const {
        const std::string key = WordKey(word);
        if (key.empty()) return {};
        std::map<std::uint32_t, int> found;
        for (std::uint32_t slot = 0; withIndex && slot < entries.size(); ++slot) {
            const int d = ReferenceDistance(key, WordKey(Headword(slot)));
            if (d <= 2) found[slot] = d;
        }
        std::uint32_t limit = Count();
        wxString probe = word;
        for (int pass = 0; pass < 4; ++pass) {
            bool exact;
            const std::int64_t at = static_cast<std::int64_t>(Position(probe, exact)) - 5;
            const std::uint32_t start = static_cast<std::uint32_t>(
                std::clamp<std::int64_t>(at, 0, static_cast<std::int64_t>(Count())));
            for (std::uint32_t slot = start; slot < std::min(start + 15, limit); ++slot) {
                const wxString h = Headword(slot);
                const int d = ReferenceDistance(key, WordKey(h));
                if (!h.empty() && d <= 3 && !found.count(slot)) found[slot] = d;
            }
            if (!probe.empty()) probe.RemoveLast();
            limit = start;
        }
        const std::map<std::string, std::uint32_t> counts =
            withIndex ? GlossCounts() : std::map<std::string, std::uint32_t>();
        auto frequency = [&](std::uint32_t slot) {
            const auto it = counts.find(WordKey(Headword(slot)));
            return it == counts.end() ? 0u : it->second;
        };
        std::vector<std::tuple<int, std::int64_t, std::uint32_t>> ranked;
        for (const auto& [slot, d] : found)
            ranked.emplace_back(d, -static_cast<std::int64_t>(frequency(slot)), slot);
        std::sort(ranked.begin(), ranked.end());
        std::vector<wxString> result;
        for (const auto& r : ranked)
            if (result.size() < 20) result.push_back(Headword(std::get<2>(r)));
        return result;
    }
    LookupResult Phrase(const WordList& list, wxString& text) const {
        auto lookup = [&](const wxString& t) {
            bool found;
            const std::uint32_t slot = Position(TrimToLetters(t), found);
            if (found && !TrimToLetters(t).empty()) text = Text(slot);
            return found && !TrimToLetters(t).empty();
        };
        if (list.words.size() == 1) return lookup(list.words[0]) ? LookupFound : LookupNotFound;
        wxString joined;
        for (const wxString& w : list.words) joined += w;
        if (lookup(joined)) return LookupFound;
        for (size_t j = list.words.size(); j-- > 1;) {
            joined.Truncate(joined.length() - list.words[j].length());
            if (lookup(joined)) return LookupShortened;
        }
        return LookupNotFound;
    }
};

std::vector<wxString> Strings(const wxArrayString& a) {
    return {a.begin(), a.end()};
}

// The letters of a word, folded: equal for exactly the words that CompareHeadwords calls equal.
wxString FoldedLetters(const wxString& word) {
    wxString key;
    for (wxChar u : word)
        if (IsLetter(u)) key += ToUpperLetter(u);
    return key;
}

// Entries with headwords that never compare equal to each other, sorted.
Model MakeModel(WordMaker& maker, int size) {
    Model model;
    std::set<wxString> keys;
    for (int tries = 0; static_cast<int>(model.entries.size()) < size && tries < size * 20;
         ++tries) {
        const wxString w = maker.Word(true);
        if (!keys.insert(FoldedLetters(w)).second) continue;
        // Some glosses use headword-like words, so that how common a word is decides ties.
        const wxString gloss = maker.Chance(2) ? maker.Word(false) : wxString::FromUTF8("дума");
        model.entries.push_back({w, wxString::Format("1. %d", tries), gloss});
    }
    SortEntries(model.entries);
    return model;
}

TEST(DictionaryAgainstLinearScan, FindPrefixSimilarAndPhrase) {
    // The larger sizes take several reads of the files' fixed buffers per search.
    const int sizes[] = {0, 1, 2, 3, 4, 7, 16, 33, 120, 700, 5000};
    for (unsigned seed = 1; seed <= 3; ++seed) {
        for (int size : sizes) {
            // Without the word index, and with it (whole-dictionary similar words).
            for (const bool withIndex : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "seed " << seed << ", size " << size
                                                  << (withIndex ? ", word index" : ""));
                WordMaker maker(seed * 1000 + size);
                const Model model = MakeModel(maker, size);
                TempDir dir;
                const wxString indexPath = WriteDictionary(dir.Path(), model.entries);
                if (withIndex) WriteCompanions(indexPath);
                Dictionary dictionary = OpenDictionaryFile(indexPath);
                ASSERT_EQ(dictionary.Count(), model.Count());

                for (int q = 0; q < 150; ++q) {
                    const wxString word = !model.entries.empty() && maker.Chance(2)
                                              ? maker.Near(model.Headword(maker.Pick(
                                                    static_cast<int>(model.entries.size()))))
                                              : maker.Word(false);
                    SCOPED_TRACE(word.utf8_string());
                    bool found;
                    const std::uint32_t position = model.Position(word, found);
                    ASSERT_EQ(dictionary.Find(word), found);
                    EXPECT_EQ(dictionary.CurrentSlot(), static_cast<std::int32_t>(position));
                    EXPECT_EQ(dictionary.CurrentHeadword(), model.Headword(position));
                    if (found) {
                        EXPECT_EQ(dictionary.ReadEntryText(), model.Text(position));
                    }

                    EXPECT_EQ(Strings(dictionary.PrefixMatches(word)), model.Prefix(word));
                    EXPECT_EQ(Strings(dictionary.SimilarWords(word)),
                              model.Similar(word, withIndex));

                    const wxString phrase = word + " " + maker.Word(false) +
                                            (maker.Chance(2) ? " " + maker.Word(false) : "");
                    const WordList list(maker.Chance(3) ? word : phrase);
                    wxString actualText = "untouched", expectedText = "untouched";
                    EXPECT_EQ(dictionary.LookupPhrase(list, actualText),
                              model.Phrase(list, expectedText));
                    EXPECT_EQ(actualText, expectedText);
                }
            }
        }
    }
}

// Headwords that differ only in case or non-letters compare equal: the search returns one of
// them, whichever its probes meet first, with that slot's own entry.
TEST(DictionaryAgainstLinearScan, EqualHeadwordsFindOneOfThem) {
    WordMaker maker(77);
    std::vector<EntryLines> entries;
    for (int i = 0; i < 300; ++i) {
        const wxString w = maker.Word(false);
        entries.push_back({w, wxString::Format("%d", i)});
        if (maker.Chance(3)) entries.push_back({w.Upper() + "-", wxString::Format("%d", i)});
    }
    SortEntries(entries);
    TempDir dir;
    Dictionary dictionary(WriteDictionary(dir.Path(), entries));
    for (const EntryLines& entry : entries) {
        SCOPED_TRACE(entry.front().utf8_string());
        ASSERT_TRUE(dictionary.Find(entry.front()));
        const std::int32_t slot = dictionary.CurrentSlot();
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, static_cast<std::int32_t>(entries.size()));
        EXPECT_EQ(CompareHeadwords(entries[slot].front(), entry.front()), 0);
        EXPECT_TRUE(dictionary.ReadEntryText().StartsWith(entries[slot].front() + "\r\n"));
    }
}

}  // namespace
