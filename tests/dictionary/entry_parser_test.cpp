// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting an entry into headword, transcription and numbered senses.
#include "dictionary/entry_parser.h"

#include <gtest/gtest.h>
#include <wx/regex.h>

namespace {

wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// One expected sense. The number keeps its full stop and trailing space, as in "1. ", and is empty
// for text that comes without a number.
struct Sense {
    const char* number;
    const char* text;
};

struct Case {
    const char* name;
    const char* entry;
    const char* headword;
    const char* transcription;
    std::vector<Sense> senses;
};

// Each entry is parsed whole and compared field by field. A line that starts with no number is
// joined to the sense before it with "<br />", or opens an unnumbered sense if there is none yet.
// The text itself is not escaped: "<b>" and "&" come through as they are. A number may carry a
// sub-number of one or two digits not starting with 0, so "1. 0. x" gives the number "1. " and the
// text "0. x".
TEST(EntryParser, ParsesEntries) {
    const Case cases[] = {
        {"one line", "go", "go", "", {}},
        {"transcription and numbers",
         "go\n[gou]\n1. to go\n2. to walk",
         "go",
         "[gou]",
         {{"1. ", "to go"}, {"2. ", "to walk"}}},
        {"no transcription, no number", "go\nto go", "go", "", {{"", "to go"}}},
        {"continuation line",
         "go\n1. to go\n(figuratively) to leave",
         "go",
         "",
         {{"1. ", "to go<br />(figuratively) to leave"}}},
        {"sub-number", "x\nI. 2. something", "x", "", {{"I. 2. ", "something"}}},
        {"roman and two-digit sub-number",
         "x\nII. 12. a\n12. 3. b",
         "x",
         "",
         {{"II. 12. ", "a"}, {"12. 3. ", "b"}}},
        {"sub-number must start with 1 to 9", "x\n1. 0. x", "x", "", {{"1. ", "0. x"}}},
        {"three-digit sub-number is text", "x\n1. 100. y", "x", "", {{"1. ", "100. y"}}},
        {"no space after the full stop", "x\n1.x", "x", "", {{"", "1.x"}}},
        {"lower-case roman", "x\niv. x", "x", "", {{"", "iv. x"}}},
        {"leading space", "x\n 1. x", "x", "", {{"", " 1. x"}}},
        {"number only", "x\n3. ", "x", "", {{"3. ", ""}}},
        {"text before the first number",
         "x\nintro\n1. one\nmore",
         "x",
         "",
         {{"", "intro"}, {"1. ", "one<br />more"}}},
        {"late [ line is ordinary", "x\ny\n[z]", "x", "", {{"", "y<br />[z]"}}},
        {"[ line after a number", "x\n1. a\n[b]", "x", "", {{"1. ", "a<br />[b]"}}},
        {"line of spaces is a line", "x\n1. a\n   ", "x", "", {{"1. ", "a<br />   "}}},
        {"Cyrillic text kept as is",
         "ад\n1. пъкъл <b>\n2. мъка & болка",
         "ад",
         "",
         {{"1. ", "пъкъл <b>"}, {"2. ", "мъка & болка"}}},
        {"empty text", "", "", "", {}},
        {"only line ends", "\r\n\r\n", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryRecord record;
        EntryParser(record).ParseEntry(U(c.entry));
        EXPECT_EQ(record.headword, U(c.headword));
        EXPECT_EQ(record.transcription, U(c.transcription));
        // Numbers and texts are parallel lists, one pair per sense. Both lengths are asserted
        // first because the loop below indexes the two lists by the expected count.
        ASSERT_EQ(record.senseTexts.size(), record.senseNumbers.size());
        ASSERT_EQ(record.senseTexts.size(), c.senses.size());
        for (size_t i = 0; i < c.senses.size(); ++i) {
            EXPECT_EQ(record.senseNumbers[i], U(c.senses[i].number)) << "sense " << i;
            EXPECT_EQ(record.senseTexts[i], U(c.senses[i].text)) << "sense " << i;
        }
    }
}

// CR, LF and CRLF all end a line, and empty lines are dropped wherever they stand. In the last
// variant the leading line end must not produce an empty headword, nor the blank lines before
// "[gou]" stop it from being taken as the transcription.
TEST(EntryParser, LineEndsAndBlankLinesGiveTheSameRecord) {
    const char* variants[] = {
        "go\r\n[gou]\r\n1. to go\r\nfar\r\n2. to walk\r\n",
        "go\n[gou]\n1. to go\nfar\n2. to walk\n",
        "go\r[gou]\r1. to go\rfar\r2. to walk\r",
        "\r\ngo\n\n[gou]\r\n\r\n\r\n1. to go\n\rfar\n\n2. to walk",
    };
    for (const char* text : variants) {
        // PrintToString shows the line ends as escapes, without which the variants would look
        // alike in a failure message.
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        EntryRecord record;
        EntryParser(record).ParseEntry(text);
        EXPECT_EQ(record.headword, "go");
        EXPECT_EQ(record.transcription, "[gou]");
        EXPECT_EQ(std::vector<wxString>(record.senseNumbers.begin(), record.senseNumbers.end()),
                  (std::vector<wxString>{"1. ", "2. "}));
        EXPECT_EQ(std::vector<wxString>(record.senseTexts.begin(), record.senseTexts.end()),
                  (std::vector<wxString>{"to go<br />far", "to walk"}));
    }
}

// What a line means depends on the lines before it. The first is the headword even in brackets, a
// bracketed second line is the transcription, and after that brackets have no special meaning, so
// "[u]" becomes an unnumbered sense.
TEST(EntryParser, FeedLineFollowsTheStates) {
    EntryRecord record;
    EntryParser parser(record);
    parser.FeedLine("[not a transcription]");  // first line is always the headword
    parser.FeedLine("[t]");
    parser.FeedLine("[u]");
    EXPECT_EQ(record.headword, "[not a transcription]");
    EXPECT_EQ(record.transcription, "[t]");
    // Asserted, not just expected, since the next lines read element 0.
    ASSERT_EQ(record.senseTexts.size(), 1u);
    EXPECT_EQ(record.senseTexts[0], "[u]");
    EXPECT_EQ(record.senseNumbers[0], "");
}

// Equal addresses mean that both calls return one shared object, so parsing a line does not build
// the pattern again.
TEST(EntryParser, SenseNumberPatternIsCompiledOnce) {
    EXPECT_TRUE(SenseNumberPattern().IsValid());
    EXPECT_EQ(&SenseNumberPattern(), &SenseNumberPattern());
}

}  // namespace
