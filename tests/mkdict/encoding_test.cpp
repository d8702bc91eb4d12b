// SPDX-License-Identifier: GPL-3.0-or-later
// windows-1251 encoding with its counts, and the entry text the converter writes as the entry
// parser reads it back.
#include <gtest/gtest.h>

#include "dictionary/entry_parser.h"
#include "mkdict/cp1251_encoder.h"
#include "mkdict/source_entry.h"
#include "mkdict_support.h"

namespace {

// Pins the two steps that turn a source entry into dictionary bytes: encoding to windows-1251, and
// laying out the entry as lines. Encoded bytes are decoded again before they are compared, so the
// expectations can be written as readable UTF-8. Formatted entries go through the entry parser,
// which must find the same transcription and senses that went in. Entries are built by small
// helpers from UTF-8 literals.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// The two counts are separate: a dropped stress mark is not also a replaced character.
struct EncodeCase {
    const char* input;     // UTF-8
    const char* expected;  // UTF-8 of the decoded windows-1251 result
    int stressMarks;
    int replaced;
};

TEST(Cp1251Encoder, KeepsWhatTheCodePageHoldsAndCountsEveryChange) {
    // The count is of source characters, not of letters written: "ß" turns into two letters but
    // counts once, and a mark that is left out counts although nothing replaces it. In "d͡ʒ ɔ̃"
    // the tie bar, ʒ, ɔ and the nasal mark make 4.
    const EncodeCase cases[] = {
        {"здравей, свят! Hello 123", "здравей, свят! Hello 123", 0, 0},
        {"ёЁ „цитат“ — №5 €", "ёЁ „цитат“ — №5 €", 0, 0},  // all in the code page
        {"а́рхия, ези́к", "архия, език", 2, 0},              // stress mark dropped
        {"café Dvořák Straße", "cafe Dvorak Strasse", 0, 4},
        {"ѝ Ѝ ѐ", "и И е", 0, 3},
        {"ˈɑːtʃi", "'A:tSi", 0, 4},  // ˈ ɑ ː ʃ
        {"d͡ʒ ɔ̃", "dZ O", 0, 4},      // tie bar and nasal mark left out
        {"♣ ∞ 中", "? ? ?", 0, 3},   // nothing to map them to
        {"x₂ − y", "x2 - y", 0, 2},
    };
    for (const EncodeCase& c : cases) {
        // A new encoder for each case, because the counts add up over the life of the object.
        Cp1251Encoder encoder;
        const std::string bytes = encoder.Encode(U(c.input));
        EXPECT_EQ(DecodeCp1251(bytes), U(c.expected)) << c.input;
        EXPECT_EQ(encoder.StressMarksDropped(), static_cast<std::uint64_t>(c.stressMarks))
            << c.input;
        EXPECT_EQ(encoder.CharactersReplaced(), static_cast<std::uint64_t>(c.replaced)) << c.input;
    }
}

TEST(Cp1251Encoder, DecodesEveryAssignedByteBackToItself) {
    Cp1251Encoder encoder;
    // Starts at 1 because byte 0 decodes to the character 0, which the check below rejects.
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98) continue;  // the one byte the code page leaves unassigned
        const wchar_t c = Cp1251Encoder::Decode(static_cast<unsigned char>(b));
        ASSERT_NE(c, 0) << b;
        EXPECT_EQ(encoder.Encode(wxString(c)), std::string(1, static_cast<char>(b))) << b;
    }
    // A fixed point outside the round trip: if both directions shared the same wrong table, the
    // loop would still pass.
    EXPECT_EQ(Cp1251Encoder::Decode(0xE0), L'а');
    // One encoder served the whole loop, so this covers all 254 bytes at once.
    EXPECT_EQ(encoder.CharactersReplaced(), 0u);
}

SourceSense Sense(const char* label, const char* text, std::vector<const char*> notes = {}) {
    SourceSense s;
    s.label = U(label);
    s.text = U(text);
    for (const char* n : notes) s.notes.Add(U(n));
    return s;
}

struct FormatCase {
    const char* name;
    SourceEntry entry;
    const char* text;  // expected entry text, UTF-8
    const char* transcription;
    // Empty numbers stand for an entry with a single sense; notes follow the text after "<br />".
    std::vector<std::pair<const char*, const char*>> senses;  // number, text as parsed
};

// Passes its strings on as given, blanks and empty transcriptions included, so that cleaning them
// up is left to FormatEntryText.
SourceEntry Entry(const char* headword, std::vector<const char*> transcriptions,
                  std::vector<SourceSense> senses) {
    SourceEntry e;
    e.headword = U(headword);
    for (const char* t : transcriptions) e.transcriptions.Add(U(t));
    e.senses = senses;
    return e;
}

TEST(FormatEntryText, WritesWhatTheEntryParserReadsBackAsTheSameSenses) {
    // The parser tells lines apart by how they begin: "[" right after the headword opens a
    // transcription, and "2. " or "II. " a numbered sense. A sense or note that starts like that
    // gets one leading space, which the parsed text keeps. In the "tab bed" case two of the three
    // senses are blank and go before numbering, so the one left has no "1. ".
    const FormatCase cases[] = {
        {"one sense, unnumbered",
         Entry("go", {"g@U"}, {Sense("гл.", "отивам", {"to move"})}),
         "go\n[g@U]\nгл. отивам\nto move\n",
         "[g@U]",
         {{"", "гл. отивам<br />to move"}}},
        {"senses numbered from 1, transcriptions joined",
         Entry("bill", {"bIl", "bil"}, {Sense("същ.", "сметка"), Sense("", "клюн", {"beak"})}),
         "bill\n[bIl; bil]\n1. същ. сметка\n2. клюн\nbeak\n",
         "[bIl; bil]",
         {{"1. ", "същ. сметка"}, {"2. ", "клюн<br />beak"}}},
        {"a sense that would read as a transcription",
         Entry("slang", {}, {Sense("", "[разг.] жаргон")}),
         "slang\n [разг.] жаргон\n",
         "",
         {{"", " [разг.] жаргон"}}},
        {"lines that would read as sense numbers",
         Entry("second", {}, {Sense("", "2. втори", {"II. part two", "3. third"})}),
         "second\n 2. втори\n II. part two\n 3. third\n",
         "",
         {{"", " 2. втори<br /> II. part two<br /> 3. third"}}},
        {"empty senses left out before numbering, blanks and tabs cleaned",
         Entry(" tab\tbed ", {""}, {Sense("", "  "), Sense("", "легло\t"), Sense("", "", {" "})}),
         "tab bed\nлегло\n",
         "",
         {{"", "легло"}}},
        {"characters that HTML reserves, in senses and notes but not in the headword",
         Entry("R&B", {}, {Sense("", "a < b & c", {"\"<\" and \">\""}), Sense("", "x")}),
         "R&B\n1. a &lt; b &amp; c\n\"&lt;\" and \"&gt;\"\n2. x\n",
         "",
         {{"1. ", "a &lt; b &amp; c<br />\"&lt;\" and \"&gt;\""}, {"2. ", "x"}}},
        {"headword only", Entry("nothing", {}, {}), "nothing\n", "", {}},
    };
    for (const FormatCase& c : cases) {
        const wxString text = FormatEntryText(c.entry);
        EXPECT_EQ(text, U(c.text)) << c.name;

        EntryRecord record;
        EntryParser(record).ParseEntry(text);
        EXPECT_EQ(record.transcription, U(c.transcription)) << c.name;
        // Fatal, because the loop indexes the parsed lists by the expected count.
        ASSERT_EQ(record.senseTexts.size(), c.senses.size()) << c.name;
        for (size_t i = 0; i < c.senses.size(); ++i) {
            EXPECT_EQ(record.senseNumbers[i], U(c.senses[i].first)) << c.name << " " << i;
            EXPECT_EQ(record.senseTexts[i], U(c.senses[i].second)) << c.name << " " << i;
        }
    }
}

TEST(MergeSourceEntry, AppendsSensesAndOnlyNewTranscriptions) {
    SourceEntry into = Entry("abandon", {"@'b{nd@n"}, {Sense("същ.", "изоставяне")});
    // Changes its first argument. The shared transcription stays single and "x" is added behind
    // it; the second sense makes the entry numbered.
    MergeSourceEntry(into, Entry("abandon", {"@'b{nd@n", "x"}, {Sense("гл.", "изоставям")}));
    EXPECT_EQ(FormatEntryText(into),
              U("abandon\n[@'b{nd@n; x]\n1. същ. изоставяне\n2. гл. изоставям\n"));
}

}  // namespace
