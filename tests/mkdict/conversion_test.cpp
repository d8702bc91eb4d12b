// SPDX-License-Identifier: GPL-3.0-or-later
// Converting whole sources: sorting and merging, the committed dictd and TSV fixtures through
// the orvik-mkdict command, and what a failed run leaves behind.
#include <gtest/gtest.h>
#include <wx/dir.h>

#include <cstdlib>

#include "dictionary/dictionary.h"
#include "dictionary/entry_parser.h"
#include "mkdict/dictionary_writer.h"
#include "mkdict_support.h"

namespace {

// Converts small sources and fixtures, then compares the result both as text and as the dictionary
// engine sees it. Sorting and merging are checked in memory on a list of entries; the other
// conversions run the command in a scratch directory, compare the decoded text with an expected
// file, and walk the index entry by entry to prove that it fits that text. Failed runs are checked
// by exit status, by message and by the bytes of the dictionary that was there before. A last test
// reads a dictionary from the build directory and is skipped when there is none.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// The smallest useful entry: one sense without a label or notes, and no transcription.
SourceEntry Simple(const char* headword, const char* translation) {
    SourceEntry e;
    e.headword = U(headword);
    SourceSense s;
    s.text = U(translation);
    e.senses.push_back(s);
    return e;
}

TEST(DictionaryWriterPrepare, SortsStablyAndMergesOnlyIdenticalHeadwords) {
    // Twelve entries become eight: two join an earlier entry with the identical headword, and
    // "100" and the blank headword are dropped. "bill" and "Bill" have equal keys but differ in
    // spelling, so they stay apart, as do "ice cream" and "ice-cream".
    std::vector<SourceEntry> entries = {
        Simple("bill", "сметка"), Simple("éclair", "еклер"), Simple("Bill", "Бил"),
        Simple("ice cream", "1"), Simple("ice-cream", "2"),  Simple("bill", "клюн"),
        Simple("ice cream", "3"), Simple("ад", "hell"),      Simple("zoo", "зоопарк"),
        Simple("100", "сто"),     Simple("  ", "нищо"),      Simple("Ѝ", "и"),
    };
    DictionaryWriter writer;
    // Works on the vector in place: it reorders, merges and removes entries and respells
    // headwords, so "Ѝ" comes out as "И".
    writer.Prepare(entries);
    // Latin before Cyrillic; "éclair" filed under e once its accent is gone; equal keys keep
    // their source order; the later "bill" and "ice cream" join the first ones.
    const char* expected[][2] = {
        {"bill", "1. сметка\n2. клюн\n"},
        {"Bill", "Бил\n"},
        {"eclair", "еклер\n"},
        {"ice cream", "1. 1\n2. 3\n"},
        {"ice-cream", "2\n"},
        {"zoo", "зоопарк\n"},
        {"ад", "hell\n"},
        {"И", "и\n"},
    };
    // Fatal, since the loop reads expected[i] for each entry left.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].headword, U(expected[i][0])) << i;
        // The formatted text shows the merge: numbers appear once an entry has more than one
        // sense, and the senses keep their source order.
        EXPECT_EQ(FormatEntryText(entries[i]), U(expected[i][0]) + "\n" + U(expected[i][1])) << i;
    }
    ASSERT_EQ(writer.Problems().size(), 2u);
    EXPECT_EQ(writer.Problems()[0],
              "the headword \"100\" has no letter to look it up by; left out");
    EXPECT_EQ(writer.Problems()[1], "an entry without a headword was left out");
}

// The whole-text comparison, with the line that differs first in the message.
void ExpectSameText(const wxString& actual, const wxString& expected) {
    if (actual == expected) return;
    // Ends at the first difference or at the end of the shorter text, so a text that is cut short
    // is reported at its own length.
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    // The search starts at i - 1, so a difference at a newline still shows the line that this
    // newline ends; i = 0 is handled apart because i - 1 would wrap around. For "a\nbc" against
    // "a\nbd" i is 3 and the excerpt starts at 1. The position serves both texts, as they are
    // equal up to i.
    const size_t lineStart = expected.rfind('\n', i == 0 ? 0 : i - 1);
    ADD_FAILURE() << "texts differ at character " << i << " after:\n"
                  << expected.Mid(lineStart == wxString::npos ? 0 : lineStart, 80).utf8_str()
                  << "\nactual:\n"
                  << actual.Mid(lineStart == wxString::npos ? 0 : lineStart, 80).utf8_str();
}

// The index points at every entry of the expected text, in order, and the engine finds each
// one by its headword.
void ExpectEveryEntryFound(const wxString& indexPath, const wxString& expectedText) {
    Dictionary dictionary(indexPath);
    ASSERT_TRUE(dictionary.IsOpen());
    // Holds the part of the expected text not yet matched. Each entry must be its next piece and
    // is then cut off, so a gap, an overlap or a wrong order fails at the slot where it occurs,
    // and anything left at the end means that entries are missing.
    wxString rest = expectedText;
    // Count() includes the final offset, which has no entry. Adding 1 to slot, instead of taking 1
    // from the unsigned count, keeps a count of 0 from wrapping around.
    for (std::uint32_t slot = 0; slot + 1 < dictionary.Count(); ++slot) {
        // ReadHeadword selects the slot whose text ReadEntryText then returns, so the two calls
        // must stay in this order.
        const wxString headword = dictionary.ReadHeadword(static_cast<std::int32_t>(slot));
        const wxString text = dictionary.ReadEntryText();
        EXPECT_TRUE(text.StartsWith(headword + "\n")) << headword.utf8_str();
        // Fatal, because after one mismatch the remaining comparisons would all be shifted. It
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(rest.StartsWith(text)) << headword.utf8_str();
        rest = rest.Mid(text.length());
        // Find selects an entry too, so it runs after the text of this slot has been taken.
        EXPECT_TRUE(dictionary.Find(headword)) << headword.utf8_str();
    }
    EXPECT_TRUE(rest.empty());
}

TEST(MkdictCommand, ConvertsTheFreeDictSampleFromPlainAndDictzippedData) {
    // UTF-8 keeps the source's IPA and stress marks; windows-1251 spells the IPA in ASCII and
    // drops the marks. Both are found by the same plain spellings.
    const struct {
        const char* name;
        // Empty for UTF-8, which is what the command writes when no encoding is asked for.
        std::vector<wxString> option;
        const char* expectedFile;
        const char* counts;
        // The whole entry as the engine returns it. In windows-1251 "ˈæn.twɝp" becomes "'{n.tw3`p"
        // and "Антве́рп" loses its stress mark.
        const char* antwerp;
    } encodings[] = {
        {"UTF-8",
         {},
         "freedict_sample.expected.utf8.txt",
         "9 entries, 701 bytes of text",
         "Antwerp\n[ˈæn.twɝp]\nсобств. Антве́рп, Антверпен\ncity\nprovince\n"},
        {"windows-1251",
         {"--windows-1251"},
         "freedict_sample.expected.txt",
         "7 stress marks dropped, 29 other characters replaced",
         "Antwerp\n['{n.tw3`p]\nсобств. Антверп, Антверпен\ncity\nprovince\n"},
    };
    for (const auto& encoding : encodings) {
        for (bool zipped : {false, true}) {
            SCOPED_TRACE(wxString(encoding.name) + (zipped ? ", dictzipped" : ", plain"));
            ScratchDir dir;
            wxString source = FixturePath("freedict_sample.index");
            // The zipped run copies the index under another name and puts nothing but the
            // compressed data beside it, so the data cannot come from a plain .dict file.
            if (zipped) {
                source = dir.File("sample.index");
                WriteBytes(source, ReadBytes(FixturePath("freedict_sample.index")));
                WriteBytes(dir.File("sample.dict.dz"),
                           Gzip(ReadBytes(FixturePath("freedict_sample.dict"))));
            }
            std::vector<wxString> arguments = encoding.option;
            arguments.insert(arguments.end(), {source, dir.File("en_bg.index")});
            const ToolRun run = RunMkdict(arguments);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_NE(run.out.find("2 dictionary information entries left out"), std::string::npos);
            EXPECT_NE(run.out.find("en_bg.index: 9 entries"), std::string::npos) << run.out;
            EXPECT_NE(run.out.find(encoding.counts), std::string::npos) << run.out;

            const wxString expected = ReadUtf8(FixturePath(encoding.expectedFile));
            // Compares decoded text, not bytes, so one comparison serves both encodings.
            ExpectSameText(DecodeDictionaryText(ReadBytes(dir.File("en_bg.txt"))), expected);
            ExpectEveryEntryFound(dir.File("en_bg.index"), expected);

            Dictionary dictionary(dir.File("en_bg.index"));
            // Fatal, because ReadEntryText returns the entry that this lookup selected. The
            // capitals show that case does not matter.
            ASSERT_TRUE(dictionary.Find("ANTWERP"));
            EXPECT_EQ(dictionary.ReadEntryText(), U(encoding.antwerp));
            EXPECT_TRUE(dictionary.Find("un"));
            EXPECT_TRUE(dictionary.Find("cafe"));
            EXPECT_FALSE(dictionary.Find("database"));
            // The checker is not told the encoding, so the name it prints shows that it worked it
            // out from the files.
            const ToolRun check = RunMkdict({"--check", dir.File("en_bg.index")});
            EXPECT_EQ(check.exitCode, 0) << check.out;
            EXPECT_NE(check.out.find(wxString(encoding.name) + " text, no problems"),
                      std::string::npos)
                << check.out;
        }
    }
}

TEST(MkdictCommand, ConvertsAUserTsvFileAndNamesTheLinesItSkipped) {
    ScratchDir dir;
    const ToolRun run = RunMkdict({FixturePath("user_words.tsv"), dir.File("my.index")});
    // Skipped lines are warnings on the error stream and do not change the exit status.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The first three are refused while the file is read and carry its name and line number; the
    // headword "123" is named without a line.
    for (const char* skipped :
         {"user_words.tsv:3: no TAB", "user_words.tsv:5: empty headword",
          "user_words.tsv:6: empty translation", "the headword \"123\" has no letter"}) {
        EXPECT_NE(run.err.find(skipped), std::string::npos) << skipped << "\n" << run.err;
    }
    EXPECT_NE(run.out.find("my.index: 6 entries"), std::string::npos) << run.out;
    const wxString expected = ReadUtf8(FixturePath("user_words.expected.txt"));
    ExpectSameText(DecodeDictionaryText(ReadBytes(dir.File("my.txt"))), expected);
    ExpectEveryEntryFound(dir.File("my.index"), expected);

    const ToolRun check = RunMkdict({"--check", dir.File("my.index")});
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

TEST(MkdictCommand, AFailedRunLeavesTheEarlierDictionaryAsItWas) {
    ScratchDir dir;
    const wxString index = dir.File("en_bg.index");
    ASSERT_EQ(RunMkdict({FixturePath("user_words.tsv"), index}).exitCode, 0);
    // Taken before any failing run and compared after each one, so damage shows at the case that
    // caused it.
    const std::string oldIndex = ReadBytes(index);
    const std::string oldText = ReadBytes(dir.File("en_bg.txt"));

    // One line without a TAB and one empty line: the source can be read but gives no entry, which
    // exits with 1, while a source that cannot be opened exits with 2.
    WriteBytes(dir.File("empty.tsv"), "no tab\n\n");
    const struct {
        const char* name;
        std::vector<wxString> arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"no usable line", {dir.File("empty.tsv"), index}, 1, "holds no entry; nothing written"},
        {"missing source", {dir.File("none.tsv"), index}, 2, "Cannot open"},
        {"missing dictd data", {dir.File("none.index"), index}, 2, "Cannot read the dictd index"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunMkdict(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(ReadBytes(index), oldIndex) << c.name;
        EXPECT_EQ(ReadBytes(dir.File("en_bg.txt")), oldText) << c.name;
    }
    // No temporary file is left beside the dictionary (its pair, word index, forms,
    // description and reverse index, and the source).
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files);
    // Six dictionary files and empty.tsv; the none.* sources were not created. The number must
    // grow if a conversion starts to write another companion.
    EXPECT_EQ(files.size(), 7u) << wxJoin(files, '\n');
}

TEST(MkdictCommand, UsageErrorsExplainAndExitWithTwo) {
    ScratchDir dir;
    const wxString tsv = FixturePath("user_words.tsv");
    // An unknown option in first place gets the general message about the expected arguments,
    // while one after --tsv is named.
    const struct {
        std::vector<wxString> arguments;
        const char* message;
    } cases[] = {
        {{}, "expected a source and an output index"},
        {{tsv}, "expected a source and an output index"},
        {{tsv, dir.File("out.idx")}, "must end in \".index\""},
        {{"--zip", tsv, dir.File("o.index")}, "expected a source"},
        {{"--tsv", "--verbose", dir.File("o.index")}, "unknown option --verbose"},
        {{"--check"}, "--check takes one index file"},
        {{"--check", "a.index", "b.index"}, "--check takes one index file"},
    };
    for (const auto& c : cases) {
        const wxString shown = Joined(c.arguments);
        const ToolRun run = RunMkdict(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << shown << ": " << run.err;
        // Missing files exit with 2 as well, so the usage text is what tells a wrong call apart.
        EXPECT_NE(run.err.find("Usage:"), std::string::npos) << shown;
    }
    EXPECT_FALSE(wxFileExists(dir.File("o.index")));
}

}  // namespace

namespace {

// The FreeDict dictionary that the build converted, read through the engine.
TEST(ConvertedFreeDict, FindsMergedEntriesPhrasesAndSuggestions) {
    const char* build = std::getenv("ORVIK_BUILD_DIR");
    // getenv gives null when the variable is unset, which must not reach FromUTF8; the current
    // directory is used instead.
    const wxString index = wxString::FromUTF8(build ? build : ".") + "/dictionaries/en_bg.index";
    if (!wxFileExists(index)) GTEST_SKIP() << "no converted dictionary at " << index;
    // Comes first, so that a broken pair is not mistaken for an engine error in the lookups below.
    ASSERT_EQ(RunMkdict({"--check", index}).exitCode, 0);

    Dictionary dictionary(index);
    ASSERT_TRUE(dictionary.IsOpen());
    EXPECT_GT(dictionary.Count(), 28000u);
    EXPECT_FALSE(dictionary.Find("00databaseinfo"));

    // The noun and the verb "abandon" are one entry with three numbered senses.
    ASSERT_TRUE(dictionary.Find("Abandon"));
    EntryRecord record;
    EntryParser(record).ParseEntry(dictionary.ReadEntryText());
    EXPECT_EQ(record.headword, "abandon");
    EXPECT_TRUE(record.transcription.StartsWith("["));
    // Fatal, as the next lines index the senses directly.
    ASSERT_EQ(record.senseNumbers.size(), 3u);
    EXPECT_EQ(record.senseNumbers[2], "3. ");
    EXPECT_TRUE(record.senseTexts[1].StartsWith(U("гл. изоставям")))
        << record.senseTexts[1].utf8_str();

    wxString entry;
    // The whole phrase has no entry, so words are dropped from its end until "give up" matches,
    // and the result says that it was shortened.
    EXPECT_EQ(dictionary.LookupPhrase(WordList("give up smoking"), entry), LookupShortened);
    EXPECT_TRUE(entry.StartsWith("give up\n")) << entry.utf8_str();
    const wxArrayString suggestions = dictionary.GetPrefixMatches("wate");
    EXPECT_EQ(suggestions.size(), 10u);
    EXPECT_NE(suggestions.Index("water"), wxNOT_FOUND);
    for (const wxString& s : suggestions) EXPECT_TRUE(s.Lower().StartsWith("wate")) << s;
}

}  // namespace
