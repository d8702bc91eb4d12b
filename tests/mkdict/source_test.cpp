// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the sources: dictd numbers and entries in FreeDict's layout, and TSV lines.
#include <gtest/gtest.h>

#include "mkdict/dictd_source.h"
#include "mkdict/tsv_source.h"
#include "mkdict_support.h"

namespace {

// Feeds small hand-made inputs to the dictd and TSV readers and compares the resulting entries and
// problem messages. The dictd tests go from the number format through the parsing of one entry to
// loading an index with its data file; the TSV test parses bytes directly. A bad line costs only
// itself and is reported with its line number, while an unusable file makes the whole load fail
// and leaves no entries. U turns the UTF-8 literals into wxString for the comparisons.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

TEST(DecodeDictdNumber, ReadsBase64DigitsAndRejectsOthers) {
    // Digits run A-Z, a-z, 0-9, + and /, most significant first. "BIl" is 1, 8 and 37, so 1*4096 +
    // 8*64 + 37 = 4645. Ten slashes fill 60 bits and still fit; a B followed by eleven A's is
    // 64^11, which does not fit in 64 bits and has to be refused.
    const struct {
        const char* digits;
        bool ok;
        std::uint64_t value;
    } cases[] = {
        {"A", true, 0},
        {"B", true, 1},
        {"a", true, 26},
        {"0", true, 52},
        {"+", true, 62},
        {"/", true, 63},
        {"BA", true, 64},
        {"BIl", true, 4645},
        {"", false, 0},
        {"A-", false, 0},
        {"A=", false, 0},
        {"A B", false, 0},
        {"//////////", true, (1ull << 60) - 1},
        {"BAAAAAAAAAAA", false, 0},  // 2^66
    };
    for (const auto& c : cases) {
        // The start value is none of the expected ones, so a decoder that returns true without
        // storing its result fails. After a refusal the value is not checked.
        std::uint64_t v = 12345;
        EXPECT_EQ(DecodeDictdNumber(c.digits, v), c.ok) << c.digits;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.digits;
        }
    }
}

TEST(IsDictdInfoHeadword, RecognisesBothSpellings) {
    EXPECT_TRUE(IsDictdInfoHeadword("00-database-info"));
    EXPECT_TRUE(IsDictdInfoHeadword("00databaseurl"));
    // The leading zeros alone do not make an info entry; "database" has to follow them, with or
    // without the hyphen.
    EXPECT_FALSE(IsDictdInfoHeadword("00 something"));
    EXPECT_FALSE(IsDictdInfoHeadword("database"));
}

// One dictd entry and what it should become. The index headword is often lowercased ("aachen"),
// while the expected headword is taken from the entry's header line with its capitals and accents,
// or from the index when there is no header.
struct ParseCase {
    const char* name;
    const char* indexHeadword;
    const char* text;
    const char* headword;
    std::vector<const char*> transcriptions;
    // Each sense as label|text|note|note...
    std::vector<const char*> senses;
};

// Flattens a sense so that one string comparison covers its label, text and notes in order. An
// empty label leaves a leading bar, as in "|здравей|привет", and an empty text leaves a trailing
// one, as in "прил.|".
wxString Describe(const SourceSense& s) {
    wxString d = s.label + "|" + s.text;
    for (const wxString& n : s.notes) d += "|" + n;
    return d;
}

TEST(ParseDictdEntry, SplitsFreeDictEntriesIntoTheirParts) {
    // The two cases with a number at the end of the translation belong together. In "Антверп,
    // Антверпен 2." the number is dropped because a later line holding just "3." shows that the
    // glosses are numbered; in "Луи 14." no such line follows, so the number stays part of the
    // translation.
    const ParseCase cases[] = {
        {"one translation with its gloss",
         "aachen",
         "Aachen //ˈɑkən// //ˈɑxən// <pn>\nАхен, Аахен\ncity in Germany\n",
         "Aachen",
         {"ˈɑkən", "ˈɑxən"},
         {"собств.|Ахен, Аахен|city in Germany"}},
        {"numbered translations",
         "abandon",
         "abandon /əˈbæn/ <v>\n1. изоставям\nto leave\n2. отказвам се от\nto give up\nfor good\n",
         "abandon",
         {"əˈbæn"},
         {"гл.|изоставям|to leave", "гл.|отказвам се от|to give up|for good"}},
        {"bracketed and repeated pronunciations",
         "paper",
         "paper //ˈpeɪpə// /[ˈpeːpə(r)]/ //ˈpeɪpə// <adj>\nхартиен\n",
         "paper",
         {"ˈpeɪpə", "[ˈpeːpə(r)]"},
         {"прил.|хартиен"}},
        {"a pronunciation with a space",
         "mother tongue",
         "mother tongue //ˈmʌð.ə ˌtʌŋ// <n>\nмайчин език\n",
         "mother tongue",
         {"ˈmʌð.ə ˌtʌŋ"},
         {"същ.|майчин език"}},
        {"glosses numbered apart from their translation",
         "antwerp",
         "Antwerp //ˈæn.twɝp// <pn>\nАнтверп, Антверпен 2.\ncity\n 3.\nprovince\n",
         "Antwerp",
         {"ˈæn.twɝp"},
         {"собств.|Антверп, Антверпен|city|province"}},
        {"a number at the end of a translation is kept without such glosses",
         "louis",
         "Louis <pn>\nЛуи 14.\nking\n",
         "Louis",
         {},
         {"собств.|Луи 14.|king"}},
        {"wiki links",
         "chinese",
         "Chinese <n>\n[[кита́йски]] [[език|ези́к]] [[x|y|z]]\nlanguage [[unclosed\n",
         "Chinese",
         {},
         {"същ.|кита́йски ези́к z|language [[unclosed"}},
        {"the header keeps capitals, hyphens and accents",
         "un",
         "un- /ˈʌn/ <prefix>\nне-\n",
         "un-",
         {"ˈʌn"},
         {"представка|не-"}},
        {"accented headword", "cafe", "café <n>\nкафене\n", "café", {}, {"същ.|кафене"}},
        {"accented headword in the index too",
         "ålesund",
         "Ålesund <pn>\nОлесун\n",
         "Ålesund",
         {},
         {"собств.|Олесун"}},
        {"an unknown tag stays as it is", "x", "x <letter>\nхикс\n", "x", {}, {"letter|хикс"}},
        {"a first line that is not a header is text",
         "hello",
         "здравей\nпривет\n",
         "hello",
         {},
         {"|здравей|привет"}},
        {"a header without a translation", "lone", "lone <adj>\n", "lone", {}, {"прил.|"}},
        {"blank lines and CR LF",
         "go",
         "go <v>\r\n\r\nотивам\r\n\r\nto move\r\n",
         "go",
         {},
         {"гл.|отивам|to move"}},
    };
    for (const ParseCase& c : cases) {
        const SourceEntry e = ParseDictdEntry(U(c.indexHeadword), U(c.text));
        EXPECT_EQ(e.headword, U(c.headword)) << c.name;
        // The sizes are asserted before the loops because the loops index both lists by the
        // expected count.
        ASSERT_EQ(e.transcriptions.size(), c.transcriptions.size()) << c.name;
        for (size_t i = 0; i < c.transcriptions.size(); ++i)
            EXPECT_EQ(e.transcriptions[i], U(c.transcriptions[i])) << c.name;
        ASSERT_EQ(e.senses.size(), c.senses.size()) << c.name;
        for (size_t i = 0; i < c.senses.size(); ++i)
            EXPECT_EQ(Describe(e.senses[i]), U(c.senses[i])) << c.name << " sense " << i;
    }
}

TEST(DictdSource, ReportsUnusableIndexLinesAndKeepsTheRest) {
    ScratchDir dir;
    // Each entry takes 16 bytes: four Latin letters, a newline, five Cyrillic letters of two bytes
    // and a newline. In the index Q is 16, so "good" is offset 0 and length 16, and "late" is
    // offset 16 and length 16. BAA is 4096, far past the 32 bytes there are.
    WriteBytes(dir.File("d.dict"), "good\nдобър\nlate\nкъсен\n");
    WriteBytes(dir.File("d.index"),
               "00-database-short\tA\tB\n"
               "good\tA\tQ\n"  // "good\nдобър\n" is 16 bytes
               "no fields\n"
               "bad digits\tA!\tB\n"
               "past end\tA\tBAA\n"  // 4096 bytes
               "late\tQ\tQ\n");
    std::vector<SourceEntry> entries;
    DictdSource source;
    wxString error;
    ASSERT_TRUE(source.Load(dir.File("d.index"), entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].headword, "good");
    EXPECT_EQ(entries[1].headword, "late");
    EXPECT_EQ(entries[1].senses.at(0).text, U("късен"));
    EXPECT_EQ(source.InfoEntriesSkipped(), 1u);
    ASSERT_EQ(source.Problems().size(), 3u);
    EXPECT_TRUE(source.Problems()[0].Contains("d.index:3: not a dictd index line"));
    EXPECT_TRUE(source.Problems()[1].Contains("d.index:4: not a dictd index line"));
    EXPECT_TRUE(source.Problems()[2].Contains("d.index:5: the entry of \"past end\" lies past"));
}

TEST(DictdSource, FailsClearlyWithoutItsDataFile) {
    ScratchDir dir;
    // The index line is well formed, so the load can fail only for want of the data beside it.
    WriteBytes(dir.File("d.index"), "good\tA\tM\n");
    std::vector<SourceEntry> entries;
    DictdSource source;
    wxString error;
    EXPECT_FALSE(source.Load(dir.File("d.index"), entries, error));
    EXPECT_TRUE(error.Contains("d.dict.dz")) << error;
    EXPECT_FALSE(source.Load(dir.File("missing.index"), entries, error));
    EXPECT_TRUE(error.Contains("missing.index")) << error;
    // Neither failed load may leave entries behind.
    EXPECT_TRUE(entries.empty());
}

TEST(DictdSource, RefusesADamagedDictzipFile) {
    ScratchDir dir;
    std::string data;
    // Enough text that half of the compressed file ends inside the compressed data and not merely
    // in the header.
    for (int i = 0; i < 2000; ++i) data += "word" + std::to_string(i) + "\nдума\n";
    const std::string zipped = Gzip(data);
    // M is 12: "word0", the newline and the first three Cyrillic letters at two bytes each, so the
    // slice ends on a character boundary. Only the headword is checked.
    WriteBytes(dir.File("d.index"), "word0\tA\tM\n");
    WriteBytes(dir.File("d.dict.dz"), zipped.substr(0, zipped.size() / 2));
    std::vector<SourceEntry> entries;
    DictdSource source;
    wxString error;
    EXPECT_FALSE(source.Load(dir.File("d.index"), entries, error));
    EXPECT_TRUE(error.Contains("damaged or truncated")) << error;
    EXPECT_TRUE(entries.empty());

    // The same source and list are used again, so this also shows that a refused file does not
    // spoil the next load.
    WriteBytes(dir.File("d.dict.dz"), zipped);
    EXPECT_TRUE(source.Load(dir.File("d.index"), entries, error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].headword, "word0");
}

TEST(TsvSource, TakesHeadwordTabTranslationLinesAndReportsTheOthersByLineNumber) {
    const std::string bytes =
        "\xEF\xBB\xBF"  // byte order mark
        "one\tедно\r\n"
        "\n"
        "   \t  \n"
        "two words\t два, две \n"
        "no tab\n"
        "\tnothing\n"
        "nothing\t \n"
        "bad\t\xC0\xC1 utf-8\n"
        "tabs\tmore\tcolumns\n"
        "last\tбез нов ред";
    TsvSource source;
    std::vector<SourceEntry> entries;
    // The name serves only the messages; no such file is written.
    source.Parse("w.tsv", bytes, entries);
    ASSERT_EQ(entries.size(), 4u);
    const char* expected[][2] = {{"one", "едно"},
                                 {"two words", "два, две"},
                                 {"tabs", "more\tcolumns"},
                                 {"last", "без нов ред"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].headword, U(expected[i][0]));
        ASSERT_EQ(entries[i].senses.size(), 1u);
        EXPECT_EQ(entries[i].senses[0].text, U(expected[i][1]));
    }
    const wxArrayString& p = source.Problems();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], "w.tsv:5: no TAB between headword and translation; skipped");
    EXPECT_EQ(p[1], "w.tsv:6: empty headword; skipped");
    EXPECT_EQ(p[2], "w.tsv:7: empty translation; skipped");
    EXPECT_EQ(p[3], "w.tsv:8: not valid UTF-8; skipped");
}

}  // namespace
