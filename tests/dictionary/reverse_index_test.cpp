// SPDX-License-Identifier: GPL-3.0-or-later
// The reverse (Bulgarian→English) index: the Bulgarian words and phrases of senses, their base
// forms by rule, and the index orvik-mkdict builds, looked up on a fixture dictionary.
#include "dictionary/reverse_index.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <algorithm>

#include "dictionary/bulgarian_words.h"
#include "dictionary/dictionary.h"
#include "dictionary/entry_parser.h"
#include "dictionary_files.h"
#include "mkdict/reverse_index_writer.h"
#include "temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

// A key is empty as soon as the text holds something other than Cyrillic words: "water вода" gives
// no key, not "вода", and the digit in "вода2" voids the whole word. Capitals, outer spaces,
// closing punctuation and hyphens at the edges go, while the hyphen inside "по-голям" stays
// because it belongs to the word.
TEST(BulgarianWords, KeysAreLowerCaseCyrillicWordsOnly) {
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {"Вода", "вода"},
        {"  ГОЛЯМА   вода! ", "голяма вода"},
        {"по-голям", "по-голям"},
        {"-вода-", "вода"},
        {"вода2", ""},
        {"water вода", ""},
        {"Ѐлка", "ѐлка"},
        {"во\xcc\x81да", "вода"},  // a stress mark dropped
        {"", ""},
        {"!?", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BulgarianKey(c.text), c.key) << c.text;
    EXPECT_TRUE(HasCyrillic("the вода"));
    EXPECT_FALSE(HasCyrillic("water"));
}

// Each phrase comes first as a whole and then word by word, and a phrase of one word is listed
// once. Repeats are dropped while the order of first appearance is kept, so "1 вода 2 вода" gives
// a single "вода".
TEST(BulgarianWords, SensesGiveTheirPhrasesAndWords) {
    const struct {
        const char* sense;
        Strings terms;
    } cases[] = {
        {"голяма вода", {"голяма вода", "голяма", "вода"}},
        {"езеро, голяма вода", {"езеро", "голяма вода", "голяма", "вода"}},
        {"тетрадка (за бележки)", {"тетрадка"}},
        {"разг. пия; вода", {"разг", "пия", "вода"}},
        // A foreign word splits a phrase; a number ends it.
        {"вода H2O чиста", {"вода", "чиста"}},
        {"1 вода 2 вода", {"вода"}},
        // Markup is no word; an abbreviation of the dictionary's is a key like any other.
        {"<i>прен.</i> сила", {"прен", "сила"}},
    };
    for (const auto& c : cases) EXPECT_EQ(BulgarianTermsOf(c.sense), c.terms) << c.sense;
}

// The rules may propose several bases for one form, so only the presence of the right one is
// checked, not its place or the length of the list. FindWithForms in the fixture tests below shows
// the choice being settled by which base the index holds.
TEST(BulgarianWords, InflectedFormsGiveTheirBaseAmongTheCandidates) {
    const struct {
        const char* form;
        const char* base;
    } cases[] = {
        {"водата", "вода"},  {"книги", "книга"},   {"четох", "чета"},    {"градът", "град"},
        {"градове", "град"}, {"книгите", "книга"}, {"селото", "село"},   {"говориш", "говоря"},
        {"добра", "добър"},  {"четем", "чета"},    {"момчета", "момче"},
    };
    for (const auto& c : cases) {
        const Strings candidates = BulgarianBaseCandidates(c.form);
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), c.base), candidates.end())
            << c.form << " → " << c.base;
    }
    // A word this short is left alone: no rule may cut it down.
    EXPECT_TRUE(BulgarianBaseCandidates("да").empty());
}

class ReverseIndexTest : public ::testing::Test {
  protected:
    // The steps build on each other: the entries are sorted before they are written, the reverse
    // index is made from the finished pair, and the identity is taken from the same two files that
    // the index was built for. A failed assertion here also keeps the test body from running on a
    // half-built fixture.
    void SetUp() override {
        std::vector<EntryLines> entries = ReadSourceText(FixturePath("reverse"));
        SortEntries(entries);
        m_indexPath = WriteDictionary(m_dir.Path(), entries);
        WriteCompanions(m_indexPath);
        wxString error;
        std::size_t keys = 0;
        ASSERT_TRUE(WriteReverseIndex(m_indexPath, keys, error)) << error;
        m_dictionary = Dictionary(m_indexPath);
        ASSERT_TRUE(m_dictionary.IsOpen());
        PairIdentity pair;
        ASSERT_TRUE(IdentityOfFiles(m_indexPath, TextPathForIndex(m_indexPath), pair));
        ASSERT_TRUE(
            m_reverse.Open(ReverseIndex::PathFor(m_indexPath), m_dictionary.Count(), pair, error))
            << error;
    }

    // Each hit as "headword: sense", as the page shows it.
    Strings Shown(const std::vector<ReverseHit>& hits) {
        // Sorting at the end makes the comparison independent of the order of the hits, so these
        // tests check which entries and senses are found, not how they are ranked.
        Strings shown;
        for (const ReverseHit& hit : hits) {
            // This call comes first because ReadEntryText takes no slot: it reads the entry whose
            // headword was read last.
            m_dictionary.ReadHeadword(hit.slot);
            EntryRecord entry;
            EntryParser(entry).ParseEntry(m_dictionary.ReadEntryText());
            // The sense number of a hit is used directly as a position in the parser's list, so
            // the index writer and EntryParser must number senses alike. A mismatch would show the
            // wrong sense or read past the end.
            shown.push_back(std::string(entry.headword.utf8_str()) + ": " +
                            std::string(entry.senseTexts[hit.sense].utf8_str()));
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    // Members are destroyed in reverse order, so the dictionary and the reverse index are gone
    // before the directory that holds their files.
    TempDir m_dir;
    wxString m_indexPath;
    Dictionary m_dictionary;
    ReverseIndex m_reverse;
};

// The answered word tells which key produced the hits: "водата" is no key itself, so its base
// "вода" answers and brings the same three entries. It stays empty when neither the text nor a
// base of it is found. "водна площ" shows that a later sense of "water" can still be the one
// returned.
TEST_F(ReverseIndexTest, WordsAndPhrasesFindTheEntriesAndTheSenseThatHoldThem) {
    const struct {
        const char* text;
        const char* answered;
        Strings shown;
    } cases[] = {
        // In three senses of one entry: the entry once, at its first.
        {"вода", "вода", {"aqua: вода", "lake: езеро, голяма вода", "water: вода"}},
        {"голяма вода", "голяма вода", {"lake: езеро, голяма вода"}},
        {"водна площ", "водна площ", {"water: водна площ"}},
        {"чета", "чета", {"read: чета"}},
        {"сладолед", "сладолед", {"ice cream: сладолед"}},
        // Forms reduced to a base the index has.
        {"водата", "вода", {"aqua: вода", "lake: езеро, голяма вода", "water: вода"}},
        {"книги", "книга", {"book: книга"}},
        {"четох", "чета", {"read: чета"}},
        {"мокра", "мокър", {"wet: мокър"}},
        // Nothing that is only in parentheses, and nothing for a word nobody wrote.
        {"бележки", "", {}},
        {"котка", "", {}},
    };
    for (const auto& c : cases) {
        std::string answered;
        // The query goes through the same normalisation as the keys, since a capital or a stray
        // mark would otherwise miss.
        const auto hits = m_reverse.FindWithForms(BulgarianKey(c.text), 50, answered);
        EXPECT_EQ(answered, c.answered) << c.text;
        EXPECT_EQ(Shown(hits), c.shown) << c.text;
    }
}

// "вада" becomes "вода" by changing one letter, and "водна" by adding an "н" as well, hence the
// order. "сладолд" lacks one letter of its match, while "ябълка" is too far from every word of the
// fixture.
TEST_F(ReverseIndexTest, TyposGetTheNearWords) {
    // Nearest first: one letter off before two.
    EXPECT_EQ(m_reverse.Similar("вада", 5), (Strings{"вода", "водна"}));
    EXPECT_EQ(m_reverse.Similar("сладолд", 5), Strings{"сладолед"});
    EXPECT_TRUE(m_reverse.Similar("ябълка", 5).empty());
}

TEST_F(ReverseIndexTest, AnIndexOfAnotherPairOrCutShortIsRefused) {
    wxString error;
    ReverseIndex other;
    // The file is intact and the count is right, so the identity alone can cause this refusal.
    EXPECT_FALSE(other.Open(ReverseIndex::PathFor(m_indexPath), m_dictionary.Count(),
                            PairIdentity{1, 2}, error));
    EXPECT_NE(error.find("another dictionary"), wxString::npos) << error;

    wxFFile file(ReverseIndex::PathFor(m_indexPath), "rb");
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    ASSERT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size());
    // Closed before the same path is written again, as an open handle can block that on Windows.
    file.Close();
    WriteBytes(ReverseIndex::PathFor(m_indexPath), bytes.substr(0, bytes.size() - 3));
    PairIdentity pair;
    // Cutting the reverse index leaves the dictionary pair unchanged, so the true identity is
    // passed and the refusal must come from the missing three bytes.
    ASSERT_TRUE(IdentityOfFiles(m_indexPath, TextPathForIndex(m_indexPath), pair));
    EXPECT_FALSE(other.Open(ReverseIndex::PathFor(m_indexPath), m_dictionary.Count(), pair, error));
    EXPECT_NE(error.find("damaged"), wxString::npos) << error;
}

}  // namespace
