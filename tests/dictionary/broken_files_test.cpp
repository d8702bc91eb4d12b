// SPDX-License-Identifier: GPL-3.0-or-later
// Dictionaries that are missing, empty or damaged: lookups find nothing or read what is there,
// and never crash, hang or allocate without bound.
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cstring>
#include <memory>
#include <random>

#include "dictionary/dictionary.h"
#include "dictionary_files.h"
#include "log_capture.h"

namespace {

// The literals hold Cyrillic in UTF-8. The explicit conversion keeps them independent of the
// locale.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// The headwords are in alphabetical order. Three entries give an index of four offsets, the last
// of which only marks where the last entry ends, so Count() is 4 in the tests below.
const std::vector<EntryLines> kThreeEntries = {
    {"bar", U("1. бар")}, {"foo", U("фу")}, {"zap", U("1. удар"), U("2. зап")}};

// Runs every lookup on the dictionary and checks that nothing is found.
void ExpectNothingFound(Dictionary& dictionary) {
    // A marker rather than an empty string: it shows that a failed lookup leaves the caller's text
    // alone, where an empty result could not be told from a cleared one.
    wxString text = "untouched";
    EXPECT_EQ(dictionary.LookupEntry("foo", text), LookupNotFound);
    EXPECT_EQ(dictionary.LookupPhrase(WordList("foo bar"), text), LookupNotFound);
    EXPECT_EQ(text, "untouched");
    // "f" and "fo" would both lead to "foo" in the undamaged dictionary, so empty lists here come
    // from the state of the files and not from a poor choice of words.
    EXPECT_TRUE(dictionary.GetPrefixMatches("f").empty());
    EXPECT_TRUE(dictionary.GetSimilarWords("fo").empty());
}

TEST(DictionaryOpen, MissingOrUnusableFilesReportOneErrorAndFindNothing) {
    struct Case {
        const char* name;
        bool writeIndex;
        bool writeText;
        bool indexIsDirectory;
    };
    const Case cases[] = {
        {"no files", false, false, false},
        {"missing text file", true, false, false},
        {"missing index", false, true, false},
        {"index is a directory", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Both files are written first, and each case then takes away what it lacks.
        const wxString indexPath = WriteDictionary(dir.Path(), kThreeEntries);
        if (!c.writeIndex) wxRemoveFile(indexPath);
        if (!c.writeText) wxRemoveFile(dir.File("en_bg.txt"));
        // Needs the index file to be gone already, since the directory takes the same path. That
        // is why this case has writeIndex false.
        if (c.indexIsDirectory) wxMkdir(indexPath);
        // Declared outside the block so that it outlives the log capture, which covers only the
        // opening.
        Dictionary dictionary;
        {
            LogCapture log;
            dictionary = OpenDictionaryFile(indexPath);
            // The index is the file named whenever it is unusable. With both files gone there is
            // still one error, about the index, and the text file is named only when the index is
            // there.
            const wxString missing = c.writeIndex ? dir.File("en_bg.txt") : indexPath;
            EXPECT_EQ(
                log.Errors(),
                std::vector<wxString>{"Internal Error: Unable to open dictionary file " + missing});
        }
        EXPECT_FALSE(dictionary.IsOpen());
        ExpectNothingFound(dictionary);
    }
}

TEST(DictionaryOpen, OpenDictionaryLooksInTheDictionariesDirectory) {
    TempDir app;
    wxMkdir(app.File("dictionaries"));
    WriteDictionary(app.File("dictionaries"), kThreeEntries);
    LogCapture log;
    // Takes the folder above "dictionaries", not the folder that holds the files.
    Dictionary dictionary = OpenDictionary(app.Path());
    EXPECT_TRUE(log.Errors().empty());
    wxString text;
    EXPECT_EQ(dictionary.LookupEntry("zap", text), LookupFound);
    // The entry text includes its headword line and keeps the line ends of the file.
    EXPECT_EQ(text, wxString::FromUTF8("zap\r\n1. удар\r\n2. зап\r\n"));
    Dictionary none;
    ExpectNothingFound(none);  // no dictionary at all
}

TEST(DictionaryOpen, TextPathReplacesTheIndexExtension) {
    EXPECT_EQ(TextPathForIndex("/a/b/en_bg.index"), "/a/b/en_bg.txt");
    EXPECT_EQ(TextPathForIndex("x.index"), "x.txt");
}

TEST(DictionaryBrokenFiles, EmptyFiles) {
    TempDir dir;
    const wxString indexPath = dir.File("en_bg.index");
    WriteBytes(indexPath, "");
    WriteBytes(dir.File("en_bg.txt"), "");
    Dictionary dictionary = OpenDictionaryFile(indexPath);
    // Empty files are not a failure to open: the dictionary is open and has no slots.
    ASSERT_TRUE(dictionary.IsOpen());
    EXPECT_EQ(dictionary.Count(), 0u);
    ExpectNothingFound(dictionary);
    // An index over an empty text: every headword reads empty.
    std::vector<std::uint32_t> offsets;
    EncodeEntries(kThreeEntries, offsets);
    WriteBytes(indexPath, EncodeIndex(offsets));
    dictionary = OpenDictionaryFile(indexPath);
    // The count comes from the index alone, so it is 4 although the text holds nothing for the
    // offsets to point at.
    EXPECT_EQ(dictionary.Count(), 4u);
    EXPECT_EQ(dictionary.ReadHeadword(1), wxString());
    ExpectNothingFound(dictionary);
}

TEST(DictionaryBrokenFiles, TrailingPartialIndexGroupIsIgnored) {
    for (const char* tail : {"\x01", "\x01\x02", "\x01\x02\x03"}) {
        // The tail holds unprintable bytes, so a failure is labelled with its length.
        SCOPED_TRACE(strlen(tail));
        TempDir dir;
        std::vector<std::uint32_t> offsets;
        const std::string text = EncodeEntries(kThreeEntries, offsets);
        WriteBytes(dir.File("en_bg.txt"), text);
        WriteBytes(dir.File("en_bg.index"), EncodeIndex(offsets) + tail);
        Dictionary dictionary(dir.File("en_bg.index"));
        EXPECT_EQ(dictionary.Count(), 4u);
        ASSERT_TRUE(dictionary.Find("zap"));
        EXPECT_EQ(dictionary.ReadEntryText(), wxString::FromUTF8("zap\r\n1. удар\r\n2. зап\r\n"));
        // The slots are 0 to 3, so 4 is the first one past the end. This read also moves the
        // current slot away from "zap", which is why the entry text below is empty.
        EXPECT_EQ(dictionary.ReadHeadword(4), wxString());
        EXPECT_EQ(dictionary.ReadEntryText(), wxString());
    }
}

TEST(DictionaryBrokenFiles, BadOffsetsGiveEmptyOrClampedTexts) {
    std::vector<std::uint32_t> offsets;
    const std::string text = EncodeEntries(kThreeEntries, offsets);
    const std::uint32_t size = static_cast<std::uint32_t>(text.size());
    const char* const zap = "zap\r\n1. удар\r\n2. зап\r\n";
    struct Case {
        const char* name;
        std::vector<std::uint32_t> index;
        std::int32_t slot;
        const char* headword;
        const char* entry;
    };
    // An entry runs from the offset at its slot to the offset at the next one. A headword needs
    // only the start: with the end before the start, slot 1 still reads "foo" but its entry is
    // empty. An end past the text is cut to the text's size, so size + 1000 still gives the whole
    // of "zap".
    const Case cases[] = {
        {"end before start", {offsets[0], offsets[1], offsets[0], size}, 1, "foo", ""},
        {"end equal to start", {offsets[0], offsets[1], offsets[1], size}, 1, "foo", ""},
        {"last end past the text",
         {offsets[0], offsets[1], offsets[2], size + 1000},
         2,
         "zap",
         zap},
        {"end at the largest offset",
         {offsets[0], offsets[1], offsets[2], 0xFFFFFFFFu},
         2,
         "zap",
         zap},
        {"whole text as one entry",
         {0, 0xFFFFFFFFu},
         0,
         "bar",
         "bar\r\n1. бар\r\nfoo\r\nфу\r\nzap\r\n1. удар\r\n2. зап\r\n"},
        {"start past the text", {offsets[0], size + 10, size + 20}, 1, "", ""},
        {"start at the largest offset", {offsets[0], 0xFFFFFFFFu, 0xFFFFFFFFu}, 1, "", ""},
        {"negative slot", {offsets[0], offsets[1]}, -1, "", ""},
        {"final slot has no end offset", {offsets[0], offsets[1]}, 1, "foo", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir.File("en_bg.txt"), text);
        WriteBytes(dir.File("en_bg.index"), EncodeIndex(c.index));
        Dictionary dictionary(dir.File("en_bg.index"));
        // The order matters: ReadHeadword selects the slot whose entry ReadEntryText then reads.
        EXPECT_EQ(dictionary.ReadHeadword(c.slot), wxString::FromUTF8(c.headword));
        EXPECT_EQ(dictionary.ReadEntryText(), wxString::FromUTF8(c.entry));
    }
    // A headword that reads empty because its offset is past the text is not found, and the
    // lookup does not touch the entry text.
    TempDir dir;
    WriteBytes(dir.File("en_bg.txt"), text);
    // Slot 0 is still "bar", but slot 1, where "foo" was, now starts ten bytes past the end of the
    // text.
    WriteBytes(dir.File("en_bg.index"), EncodeIndex({offsets[0], size + 10, size + 20}));
    Dictionary dictionary = OpenDictionaryFile(dir.File("en_bg.index"));
    wxString entry = "untouched";
    EXPECT_EQ(dictionary.LookupEntry("foo", entry), LookupNotFound);
    EXPECT_EQ(entry, "untouched");
}

TEST(DictionaryBrokenFiles, LineEndsAndUndefinedBytesInTheText) {
    TempDir dir;
    // CR-only line ends, leading blank lines before a headword, no final line end, and the one
    // byte that windows-1251 leaves undefined.
    const std::string text = "\r\n\r\nbar\rx\n\nfoo\x98\xE0\r\nzap";
    WriteBytes(dir.File("en_bg.txt"), text);
    // The text is 21 bytes long. Offset 0 is at the blank lines before "bar", 8 is "x", 11 is
    // "foo", 18 is "zap", and 21 is the end of the text, so slot 4 reads empty.
    WriteBytes(dir.File("en_bg.index"), EncodeIndex({0, 8, 11, 18, 21}));
    Dictionary dictionary(dir.File("en_bg.index"));
    EXPECT_EQ(dictionary.ReadHeadword(0), "bar");
    EXPECT_EQ(dictionary.ReadHeadword(1), "x");
    // The undefined byte 0x98 becomes the replacement character, and the byte after it, 0xE0, is
    // still read as a letter.
    EXPECT_EQ(dictionary.ReadHeadword(2), wxString::FromUTF8("foo\uFFFDа"));
    EXPECT_EQ(dictionary.ReadHeadword(3), "zap");
    EXPECT_EQ(dictionary.ReadHeadword(4), wxString());
    EXPECT_TRUE(dictionary.Find("zap"));
    EXPECT_EQ(dictionary.ReadEntryText(), "zap");
    // Called only to move the current slot back from "zap" to 2; the headword itself was checked
    // above.
    dictionary.ReadHeadword(2);
    EXPECT_EQ(dictionary.ReadEntryText(), wxString::FromUTF8("foo\uFFFDа\r\n"));
}

TEST(DictionaryBrokenFiles, LongHeadwordLinesCrossTheReadBuffer) {
    TempDir dir;
    // As long as a headword may be: longer than half the read buffer, which is centred on it.
    const wxString longWord = wxString('q', kMaxHeadwordBytes - 1) + "z";
    const wxString indexPath =
        WriteDictionary(dir.Path(), {{"a", "x"}, {longWord, "y"}, {"zz", "z"}}, "\n");
    Dictionary dictionary(indexPath);
    EXPECT_TRUE(dictionary.Find(longWord));
    EXPECT_EQ(dictionary.CurrentHeadword(), longWord);
    EXPECT_EQ(dictionary.ReadEntryText(), longWord + "\ny\n");
    // The word after the long one must be found too.
    EXPECT_TRUE(dictionary.Find("zz"));
}

// Random bytes in both files: every lookup ends and its results keep their bounds.
TEST(DictionaryBrokenFiles, GarbageFilesNeverHangOrCrash) {
    // The fixed seed gives the same files on every run, so a failing round can be repeated.
    std::mt19937 random(20261215);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        TempDir dir;
        // Either file may come out empty, and the index may end in the middle of an offset.
        std::string index(random() % 200, '\0'), text(random() % 600, '\0');
        for (char& b : index) b = static_cast<char>(random() % 4 == 0 ? random() : random() % 700);
        // The eight characters mix letters, line ends, separators and high bytes, so that
        // headwords, blank lines and phrases turn up by chance. The remainder is at most 7 and
        // never picks the literal's closing null.
        for (char& b : text) b = "ab\r\n -\xE0\xFF"[random() % 8];
        WriteBytes(dir.File("en_bg.index"), index);
        WriteBytes(dir.File("en_bg.txt"), text);
        Dictionary dictionary = OpenDictionaryFile(dir.File("en_bg.index"));
        for (const char* word : {"a", "ab", "b a", "ba ab", "zzz"}) {
            wxString entry;
            // The result is not checked, because random text may well contain the word. Only the
            // bounds below must hold.
            dictionary.LookupPhrase(WordList(word), entry);
            // Each byte of the text gives at most one character, so no entry can be longer than
            // the file.
            EXPECT_LE(entry.length(), text.size());
            EXPECT_LE(dictionary.GetPrefixMatches(word).size(), 10u);
            const wxArrayString similar = dictionary.GetSimilarWords(word);
            EXPECT_LE(similar.size(), 60u);
            for (const wxString& s : similar) EXPECT_LE(EditDistance(word, s), 3);
        }
    }
}

TEST(DictionaryClosed, MembersOfADictionaryThatFailedToOpenFindNothing) {
    // Built directly, without OpenDictionaryFile, to call the members themselves on a dictionary
    // whose files are not there.
    Dictionary dictionary("/nonexistent/en_bg.index");
    EXPECT_FALSE(dictionary.IsOpen());
    EXPECT_EQ(dictionary.Count(), 0u);
    EXPECT_FALSE(dictionary.Find("a"));
    EXPECT_EQ(dictionary.ReadHeadword(0), wxString());
    EXPECT_EQ(dictionary.ReadEntryText(), wxString());
    EXPECT_TRUE(dictionary.PrefixMatches("a").empty());
    EXPECT_TRUE(dictionary.SimilarWords("a").empty());
}

}  // namespace
