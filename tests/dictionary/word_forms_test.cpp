// Words as they stand in running text: capitals, regular and irregular forms, possessives and
// inflected phrases, found through the word index and the forms file of a tiny dictionary; and
// a forms file or word index that is missing or damaged.
#include "dictionary/word_forms.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include "dictionary/dictionary.h"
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
    const std::string header = "# orvik word forms 1\n";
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
