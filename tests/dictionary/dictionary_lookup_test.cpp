// SPDX-License-Identifier: GPL-3.0-or-later
// Exact lookup, entry text, prefix suggestions and phrase lookup on small committed fixtures.
#include <gtest/gtest.h>

#include <memory>

#include "dictionary/dictionary.h"
#include "dictionary_files.h"

namespace {

std::vector<wxString> Strings(const wxArrayString& a) {
    return {a.begin(), a.end()};
}

// A fixture source text turned into a dictionary in a temporary directory.
class FixtureDictionary {
  public:
    explicit FixtureDictionary(const wxString& name) : entries(ReadSourceText(FixturePath(name))) {
        SortEntries(entries);
        indexPath = WriteDictionary(dir.Path(), entries);
    }
    std::unique_ptr<Dictionary> Open() const { return std::make_unique<Dictionary>(indexPath); }
    // Slot of the entry with this exact headword text.
    std::int32_t SlotOf(const wxString& headword) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].front() == headword) return static_cast<std::int32_t>(i);
        ADD_FAILURE() << "no headword " << headword;
        return -1;
    }
    TempDir dir;
    std::vector<EntryLines> entries;
    wxString indexPath;
};

TEST(DictionaryFind, PositionsOnTheMatchOrTheFirstHeadwordAfterTheWord) {
    FixtureDictionary fixture("basic");
    auto dictionary = fixture.Open();
    ASSERT_TRUE(dictionary->IsOpen());
    const std::uint32_t count = static_cast<std::uint32_t>(fixture.entries.size() + 1);
    ASSERT_EQ(dictionary->Count(), count);

    struct Case {
        const char* word;
        bool found;
        const wchar_t* headword;  // where currentSlot is left
    };
    const Case cases[] = {
        {"a", true, L"a"},
        {"ICE", true, L"ice"},
        {"Ice-Cream", true, L"ice cream"},  // case and non-letters are ignored
        {"icecream", true, L"ice cream"},
        {"em", true, L"'em"},
        {"Iceland", true, L"Iceland"},
        {"icf", false, L"icicle"},
        {"b", false, L"bill"},
        {"zoo", true, L"zoo"},
        {"zz", false, L"ад"},  // every Latin word sorts before every Cyrillic one
        {"АД", true, L"ад"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(dictionary->Find(wxString::FromUTF8(c.word)), c.found);
        EXPECT_EQ(dictionary->CurrentSlot(), fixture.SlotOf(c.headword));
        EXPECT_EQ(dictionary->CurrentHeadword(), wxString(c.headword));
    }

    // After every headword: left at count, on the empty final slot.
    EXPECT_FALSE(dictionary->Find(wxString::FromUTF8("яя")));
    EXPECT_EQ(dictionary->CurrentSlot(), static_cast<std::int32_t>(count));
    EXPECT_EQ(dictionary->CurrentHeadword(), wxString());
}

TEST(DictionaryFind, WordBeforeTheFirstHeadwordStaysAtSlotZero) {
    FixtureDictionary fixture("first_headword");
    auto dictionary = fixture.Open();
    EXPECT_FALSE(dictionary->Find("aa"));
    EXPECT_EQ(dictionary->CurrentSlot(), 0);
    EXPECT_EQ(dictionary->CurrentHeadword(), "aardvark");
    EXPECT_EQ(Strings(dictionary->PrefixMatches("aa")), std::vector<wxString>{"aardvark"});
    EXPECT_EQ(Strings(dictionary->PrefixMatches("a")),
              (std::vector<wxString>{"aardvark", "abacus"}));
}

TEST(DictionaryReadHeadword, SlotsOutsideTheIndexAndTheFinalSlotReadEmpty) {
    FixtureDictionary fixture("basic");
    auto dictionary = fixture.Open();
    const std::int32_t count = static_cast<std::int32_t>(dictionary->Count());
    EXPECT_EQ(dictionary->ReadHeadword(0), "a");
    EXPECT_EQ(dictionary->ReadHeadword(count - 2), wxString::FromUTF8("ад"));
    for (std::int32_t slot : {count - 1, count, count + 1000, -1}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(dictionary->ReadHeadword(slot), wxString());
        EXPECT_EQ(dictionary->CurrentSlot(), slot);
    }
}

TEST(DictionaryEntryText, IsTheWholeDecodedEntryWithItsHeadwordLine) {
    FixtureDictionary fixture("basic");
    auto dictionary = fixture.Open();
    ASSERT_TRUE(dictionary->Find("look"));
    EXPECT_EQ(dictionary->ReadEntryText(),
              wxString::FromUTF8("look\r\n1. гледам\r\n2. поглед\r\n"));
    ASSERT_TRUE(dictionary->Find(wxString::FromUTF8("ад")));  // the last entry
    EXPECT_EQ(dictionary->ReadEntryText(), wxString::FromUTF8("ад\r\nпъкъл\r\n"));
    dictionary->ReadHeadword(static_cast<std::int32_t>(dictionary->Count()) - 1);
    EXPECT_EQ(dictionary->ReadEntryText(), wxString());
}

TEST(DictionaryPrefixMatches, ListsHeadwordsFromTheSearchPosition) {
    FixtureDictionary fixture("basic");
    Dictionary dictionary = OpenDictionaryFile(fixture.indexPath);
    const std::vector<const char*> firstTenIce = {"ice",        "ice age",   "iceberg", "icebox",
                                                  "icebreaker", "ice cream", "iced",    "icefall",
                                                  "icehouse",   "Iceland"};
    struct Case {
        const char* text;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"ice", firstTenIce},      // at most 10, in file order, as written
        {"ic", firstTenIce},       // not itself a headword
        {"  Ice! ", firstTenIce},  // trimmed to letters first
        {"icecr", {"ice cream"}},  // non-letters inside the headword are skipped
        {"ici", {"icicle", "icing"}},
        {"e", {"each"}},  // stops at 'em, which starts with a non-letter
        {"em", {}},       // 'em itself is never offered
        {"lookout", {}},
        {"zzz", {}},
        {"яя", {}},      // after every headword
        {"ад", {"ад"}},  // the last entry, then the empty final slot
        {"?!", {}},      // no letters: no suggestions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<wxString> expected;
        for (const char* e : c.expected) expected.push_back(wxString::FromUTF8(e));
        EXPECT_EQ(Strings(dictionary.GetPrefixMatches(wxString::FromUTF8(c.text))), expected);
    }
}

TEST(DictionaryLookupEntry, TrimsFindsAndLeavesTheTextAloneWhenMissing) {
    FixtureDictionary fixture("basic");
    Dictionary dictionary = OpenDictionaryFile(fixture.indexPath);
    wxString text = "untouched";
    EXPECT_EQ(dictionary.LookupEntry("  (Ice-Cream!) ", text), LookupFound);
    EXPECT_EQ(text, wxString::FromUTF8("ice cream\r\nсладолед\r\n"));
    text = "untouched";
    EXPECT_EQ(dictionary.LookupEntry("icecreams", text), LookupNotFound);
    EXPECT_EQ(text, "untouched");
    // A text without letters is no word, even where it compares equal to the empty final slot.
    EXPECT_EQ(dictionary.LookupEntry("...", text), LookupNotFound);
    EXPECT_EQ(text, "untouched");
}

TEST(DictionaryLookupPhrase, DropsWordsFromTheEndOnly) {
    struct Case {
        const char* fixture;
        const char* text;
        LookupResult result;
        const char* entry;  // nullptr: left untouched
    };
    const Case cases[] = {
        {"phrase_look_after", "look after him", LookupShortened,
         "look after\r\n1. грижа се за\r\n2. наглеждам\r\n"},
        {"phrase_look_after", "Look-After", LookupFound,
         "look after\r\n1. грижа се за\r\n2. наглеждам\r\n"},
        {"phrase_look", "look after him", LookupShortened, "look\r\n1. гледам\r\n2. поглед\r\n"},
        {"phrase_look", "lookafter", LookupNotFound, nullptr},       // one word is never shortened
        {"phrase_none", "look after him", LookupNotFound, nullptr},  // never cut at the start
        {"phrase_none", "him", LookupFound, "him\r\nнего\r\n"},
        {"phrase_none", "!!", LookupNotFound, nullptr},  // no words at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + ": " + c.text);
        FixtureDictionary fixture(c.fixture);
        Dictionary dictionary = OpenDictionaryFile(fixture.indexPath);
        wxString entry = "untouched";
        EXPECT_EQ(dictionary.LookupPhrase(WordList(c.text), entry), c.result);
        EXPECT_EQ(entry, c.entry ? wxString::FromUTF8(c.entry) : wxString("untouched"));
    }
}

}  // namespace
