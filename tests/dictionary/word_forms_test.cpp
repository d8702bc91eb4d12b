// SPDX-License-Identifier: GPL-3.0-or-later
// Words as they stand in running text: capitals, regular and irregular forms, possessives and
// inflected phrases, found through the word index and the forms file of a tiny dictionary; and
// a forms file or word index that is missing or damaged.
#include "dictionary/word_forms.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/log.h>

#include "dictionary/dictionary.h"
#include "dictionary/pair_identity.h"
#include "dictionary/word_index.h"
#include "dictionary_files.h"

namespace {

// Irregular forms as orvik-mkdict writes them from WordNet's lists.
const char kIrregular[] =
    "better\tgood\n"
    "children\tchild\n"
    "feet\tfoot\n"
    "was\tbe\n"
    "went\tgo\n";

std::string ReadBytes(const wxString& path) {
    wxFFile file(path, "rb");
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    EXPECT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size()) << path;
    return bytes;
}

wxString FirstLine(const wxString& text) {
    return text.BeforeFirst('\r');
}

class WordFormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<EntryLines> entries = ReadSourceText(FixturePath("word_forms"));
        SortEntries(entries);
        indexPath = WriteDictionary(dir.Path(), entries);
    }

    TempDir dir;
    wxString indexPath;
};

TEST_F(WordFormsTest, TextAsItStandsInProse) {
    WriteCompanions(indexPath, kIrregular);
    Dictionary dictionary = OpenDictionaryFile(indexPath);
    ASSERT_TRUE(dictionary.CompanionProblems().empty());
    const struct {
        const char* text;
        LookupResult result;
        const char* headword;
        const char* note;
    } cases[] = {
        // As written, and capitals: the exact case first, then lowered.
        {"look", LookupFound, "look", ""},
        {"The", LookupFound, "the", ""},
        {"Bill", LookupFound, "Bill", ""},
        {"bill", LookupFound, "bill", ""},
        {"BILL", LookupFound, "bill", ""},
        // Regular forms by rule.
        {"looked", LookupFound, "look", "looked → look"},
        {"Things", LookupFound, "thing", "Things → thing"},
        {"boxes", LookupFound, "box", "boxes → box"},
        {"horses", LookupFound, "horse", "horses → horse"},
        {"tries", LookupFound, "try", "tries → try"},
        {"tried", LookupFound, "try", "tried → try"},
        {"happiest", LookupFound, "happy", "happiest → happy"},
        {"larger", LookupFound, "large", "larger → large"},
        {"happily", LookupFound, "happy", "happily → happy"},
        // A doubled consonant, and a dropped e (hop and hope both exist).
        {"stopped", LookupFound, "stop", "stopped → stop"},
        {"running", LookupFound, "run", "running → run"},
        {"bigger", LookupFound, "big", "bigger → big"},
        {"hopping", LookupFound, "hop", "hopping → hop"},
        {"hoping", LookupFound, "hope", "hoping → hope"},
        {"hoped", LookupFound, "hope", "hoped → hope"},
        // Irregular forms from the forms file.
        {"went", LookupFound, "go", "went → go"},
        {"Children", LookupFound, "child", "Children → child"},
        {"feet", LookupFound, "foot", "feet → foot"},
        {"better", LookupFound, "good", "better → good"},
        {"WAS", LookupFound, "be", "WAS → be"},
        // Possessives.
        {"John's", LookupFound, "John", "John's → John"},
        {"horses'", LookupFound, "horse", "horses → horse"},
        // Phrases: an inflected first or last word, and shortened.
        {"looked after", LookupFound, "look after", "looked after → look after"},
        {"looks after him", LookupShortened, "look after", "looks after → look after"},
        {"went home", LookupShortened, "go", "went → go"},
        // Nothing to undo.
        {"lookeded", LookupNotFound, "", ""},
        {"sing", LookupNotFound, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        wxString entry, note = "untouched";
        EXPECT_EQ(dictionary.LookupPhrase(WordList(wxString::FromUTF8(c.text)), entry, &note),
                  c.result);
        if (c.result == LookupNotFound) continue;
        EXPECT_EQ(FirstLine(entry), wxString::FromUTF8(c.headword));
        EXPECT_EQ(note, wxString::FromUTF8(c.note));
    }
}

TEST_F(WordFormsTest, MissingOrDamagedCompanionsLeaveThePlainLookup) {
    WriteCompanions(indexPath);
    const std::string words = ReadBytes(WordIndex::PathFor(indexPath));
    PairIdentity pair;
    ASSERT_TRUE(IdentityOfFiles(indexPath, TextPathForIndex(indexPath), pair));
    const std::string header = FormsFileHeader(pair);
    std::string olderWords = words, otherWords = words;
    olderWords[8] = 2;
    otherWords.replace(WordIndexLayout::kIdentityAt, 16, PairIdentity{1, 2}.Bytes());
    const struct {
        const char* name;
        bool writeForms;
        std::string forms;
        std::string words;  // replaces the word index when not empty
        const char* problem;
    } cases[] = {
        {"missing forms file", false, "", "", "Words are looked up only as written"},
        {"empty forms file", true, "", "", "Words are looked up only as written"},
        {"another header", true, "# forms 2\nwent\tgo\n", "", "line 1"},
        {"no tab", true, header + "went go\n", "", "line 2"},
        {"out of order", true, header + "went\tgo\nfeet\tfoot\n", "", "line 3"},
        {"not letters", true, header + "we nt\tgo\n", "", "line 2"},
        {"binary", true, std::string("\0\xff\x01\n\n", 5), "", "not UTF-8"},
        {"short word index", true, header, "ORVWORDS", "Similar words near the typed word only"},
        {"garbage word index", true, header, std::string(4096, '\x7f'),
         "Similar words near the typed word only"},
        {"truncated word index", true, header, words.substr(0, words.size() - 1), "damaged"},
        {"word index of the version without identity", true, header, olderWords,
         "older orvik-mkdict"},
        {"word index of another pair", true, header, otherWords, "another version"},
        {"forms file of the version without identity", true, "# orvik word forms 1\nwent\tgo\n", "",
         "older orvik-mkdict"},
        {"forms file of another pair", true, FormsFileHeader(PairIdentity{1, 2}) + "went\tgo\n", "",
         "another version"},
        {"forms file without identity", true, "# orvik word forms 2 \nwent\tgo\n", "", "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCompanions(indexPath);
        if (c.writeForms)
            WriteBytes(WordForms::PathFor(indexPath), c.forms);
        else
            wxRemoveFile(WordForms::PathFor(indexPath));
        if (!c.words.empty()) WriteBytes(WordIndex::PathFor(indexPath), c.words);
        wxLogNull quiet;
        Dictionary dictionary = OpenDictionaryFile(indexPath);
        // The forms are read at the first lookup that needs them.
        wxString entry, note;
        const LookupResult inflected = dictionary.LookupPhrase(WordList("looked"), entry, &note);
        const wxArrayString& problems = dictionary.CompanionProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].Find(c.problem), wxNOT_FOUND) << problems[0];
        EXPECT_EQ(inflected, c.words.empty() ? LookupNotFound : LookupFound);
        EXPECT_EQ(dictionary.LookupPhrase(WordList("Look"), entry, &note), LookupFound);
        EXPECT_EQ(FirstLine(entry), "look");
        EXPECT_FALSE(dictionary.GetSimilarWords("lok").empty());
    }
}

// The stale index of an earlier dictionary is not used for this one.
TEST_F(WordFormsTest, AWordIndexForAnotherDictionaryIsNotUsed) {
    TempDir other;
    const wxString otherIndex = WriteDictionary(other.Path(), {{"zebra", "зебра"}});
    WriteCompanions(otherIndex);
    WriteCompanions(indexPath);
    wxCopyFile(WordIndex::PathFor(otherIndex), WordIndex::PathFor(indexPath));
    Dictionary dictionary;
    {
        wxLogNull quiet;
        dictionary = OpenDictionaryFile(indexPath);
    }
    ASSERT_EQ(dictionary.CompanionProblems().size(), 1u);
    EXPECT_NE(dictionary.CompanionProblems()[0].Find("made for a dictionary of 1 entries"),
              wxNOT_FOUND);
    wxString entry;
    EXPECT_EQ(dictionary.LookupEntry("thing", entry), LookupFound);
    EXPECT_EQ(FirstLine(entry), "thing");
}

}  // namespace

// An index whose slots belong to other headwords (one of another dictionary with this one's
// identity written in) may make a lookup miss, but never answer with another headword.
TEST(WordIndexSlots, AnIndexThatPointsElsewhereNeverGivesAnotherHeadword) {
    TempDir a, b;
    const wxString indexA = WriteDictionary(a.Path(), {{"kaaaaaaa", "а"}, {"zebra", "зебра"}});
    const wxString indexB = WriteDictionary(b.Path(), {{"mbaaaaaa", "а"}, {"zebra", "зебра"}});
    WriteCompanions(indexA);
    WriteCompanions(indexB);
    PairIdentity pairB;
    ASSERT_TRUE(IdentityOfFiles(indexB, TextPathForIndex(indexB), pairB));
    std::string words = ReadBytes(WordIndex::PathFor(indexA));
    words.replace(WordIndexLayout::kIdentityAt, 16, pairB.Bytes());
    WriteBytes(WordIndex::PathFor(indexB), words);

    Dictionary dictionary(indexB);
    ASSERT_NE(dictionary.Words(), nullptr);
    wxString entry;
    EXPECT_EQ(dictionary.LookupEntry("kaaaaaaa", entry), LookupNotFound);
    EXPECT_EQ(entry, "");
    EXPECT_EQ(dictionary.LookupEntry("zebra", entry), LookupFound);
    EXPECT_EQ(FirstLine(entry), "zebra");
}

// A selection of thousands of words is looked up by its first words only, and a phrase longer
// than every headword as written is still found through a shorter base form of a word.
TEST(LongSelection, FindsTheLongestLeadingPhraseAsAShortOneWould) {
    TempDir dir;
    // "went on" and "hopping on" have more letters than any headword; their bases do not.
    std::vector<EntryLines> entries = {
        {"go on", "продължавам"}, {"hop on", "качвам се"}, {"on", "на"}, {"zebra", "зебра"}};
    SortEntries(entries);
    const wxString indexPath = WriteDictionary(dir.Path(), entries);
    WriteCompanions(indexPath, "went\tgo\n");
    Dictionary dictionary(indexPath);
    ASSERT_TRUE(dictionary.CompanionProblems().empty());

    const auto longText = [](const char* start) {
        wxString text = start;
        for (int i = 0; i < 5000; ++i) text += " and him";
        return text;
    };
    const struct {
        const char* start;
        LookupResult result;
        const char* headword;
        const char* note;
    } cases[] = {
        {"zebra", LookupShortened, "zebra", ""},
        {"went on", LookupShortened, "go on", "went on → go on"},
        {"hopping on", LookupShortened, "hop on", "hopping on → hop on"},
        {"on", LookupShortened, "on", ""},
        {"look after", LookupNotFound, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        wxString entry, note;
        EXPECT_EQ(dictionary.LookupPhrase(WordList(longText(c.start)), entry, &note), c.result);
        EXPECT_EQ(FirstLine(entry), wxString::FromUTF8(c.headword));
        EXPECT_EQ(note, wxString::FromUTF8(c.note));
    }
}

// A word found as written is looked up without the companions, which are checked only when a
// lookup needs them; either way the entry is the one the word index gives, capitals and
// repeated headwords included.
TEST(CompanionsChecked, OnlyWhenALookupNeedsThem) {
    TempDir dir;
    std::vector<EntryLines> entries = {{"may", "мога"},   {"May", "май"},    {"MAY", "МАЙ"},
                                       {"may", "второ"},  {"bat", "прилеп"}, {"zebra", "зебра"},
                                       {"went", "отидох"}};
    SortEntries(entries);
    const wxString indexPath = WriteDictionary(dir.Path(), entries);
    WriteCompanions(indexPath, "gone\tgo\n");
    const struct {
        const char* text;
        bool checked;  // after the lookup
    } cases[] = {
        {"may", false}, {"May", false},   {"MAY", false}, {"bat", false},
        {"Bat", true},  {"zebras", true}, {"mAy", true},  {"", false},
    };
    Dictionary withIndex(indexPath);
    ASSERT_TRUE(withIndex.CompanionProblems().empty());
    ASSERT_TRUE(withIndex.CompanionsChecked());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Dictionary dictionary(indexPath);
        wxString entry, expected;
        const LookupResult result = dictionary.LookupEntry(c.text, entry);
        EXPECT_EQ(dictionary.CompanionsChecked(), c.checked);
        EXPECT_EQ(result, withIndex.LookupEntry(c.text, expected));
        EXPECT_EQ(entry, expected);
    }

    // A word index that does not fit is reported when a lookup first needs it, not at opening.
    WriteBytes(WordIndex::PathFor(indexPath), "ORVWORDS");
    Dictionary dictionary(indexPath);
    wxString entry;
    EXPECT_EQ(dictionary.LookupEntry("zebra", entry), LookupFound);
    EXPECT_TRUE(dictionary.CompanionProblemsSoFar().empty());
    EXPECT_TRUE(dictionary.GetSimilarWords("zebro").Index("zebra") != wxNOT_FOUND);
    ASSERT_EQ(dictionary.CompanionProblemsSoFar().size(), 1u);
    EXPECT_NE(dictionary.CompanionProblemsSoFar()[0].Find("Similar words near the typed word"),
              wxNOT_FOUND);
}
