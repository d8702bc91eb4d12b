// SPDX-License-Identifier: GPL-3.0-or-later
// The export read back the way its readers read it: CSV through Python's csv module (an RFC 4180
// reader of its own), Anki's text by its rules (header lines, one card a line, three tab-separated
// HTML fields).
#include "history/word_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_dir.h"

namespace {

// Writes one shared set of cards through WriteCards in both formats and compares what a reader
// gets back field by field. The cards hold the characters a format may have to escape or replace:
// quotes, commas, a tab, markup characters, LF and CRLF line breaks, and an empty sentence. The
// format is chosen from the path alone, so the file name decides which writer a test reaches.
const std::vector<ExportCard> kCards = {
    {"house [haus]", "1. къща\n2. дом", "The house, \"old\", stood."},
    {"tab\there", "a <b> & c", ""},
    {"ябълка", "apple\r\nline", "one\ntwo"},
};

// Read in binary so that line breaks arrive as written. A file that cannot be opened gives an
// empty string, which then fails the caller's comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's records as Python's csv module reads them: one line per record, fields joined by
// U+241F, line breaks inside a field shown as "\n".
const char kCsvReader[] =
    "import csv, sys\n"
    "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
    "    for row in csv.reader(f, strict=True):\n"
    "        print('\\u241f'.join(x.replace('\\r\\n', '\\\\n') for x in row))\n";

TEST(WordExport, CsvReadsBackFieldForFieldThroughAnRfc4180Reader) {
    if (!OnPath("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    const std::string path = dir.Utf8Path() + "/words.CSV";
    std::string error;
    ASSERT_TRUE(WriteCards(path, kCards, &error)) << error;
    std::string output;
    // PYTHONIOENCODING makes the script print UTF-8 whatever the locale; the separator and the
    // Cyrillic words could otherwise fail to encode.
    ASSERT_EQ(
        RunToEnd({"python3", "-c", kCsvReader, path}, {{"PYTHONIOENCODING", "utf-8"}}, &output), 0);
    const std::string sep = "\xe2\x90\x9f";
    // The script shows just CRLF as "\n", so the card whose sentence holds a bare LF proves that
    // the writer turns inner line breaks into CRLF. The empty sentence appears as a separator
    // directly followed by the end of the line.
    EXPECT_EQ(output, "Front" + sep + "Back" + sep + "Sentence\n" + "house [haus]" + sep +
                          "1. къща\\n2. дом" + sep + "The house, \"old\", stood.\n" + "tab\there" +
                          sep + "a <b> & c" + sep + "\n" + "ябълка" + sep + "apple\\nline" + sep +
                          "one\\ntwo\n");
}

TEST(WordExport, AnkiTextHasOneCardALineOfThreeHtmlFields) {
    TempDir dir;
    const std::string path = dir.Utf8Path() + "/words.txt";
    // The error pointer is optional: null is passed here, so a failure is seen in the result
    // alone.
    ASSERT_TRUE(WriteCards(path, kCards, nullptr));
    std::istringstream text(ReadFile(path));
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> cards;
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("#", 0) == 0) {
            headers.push_back(line);
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream fieldText(line);
        for (std::string field; std::getline(fieldText, field, '\t');) fields.push_back(field);
        // getline yields no last field after a trailing tab. The line "tab here", tab, "a
        // &lt;b&gt; &amp; c", tab would give two fields, and this adds the empty third.
        if (!line.empty() && line.back() == '\t') fields.emplace_back();
        cards.push_back(fields);
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"#separator:tab", "#html:true",
                                                 "#columns:Front\tBack\tSentence"}));
    // The tab inside the second card's front has become a space, as a raw one would split the
    // field. LF and CRLF both become <br>, which keeps a card on one line.
    const std::vector<std::vector<std::string>> expected = {
        {"house [haus]", "1. къща<br>2. дом", "The house, &quot;old&quot;, stood."},
        {"tab here", "a &lt;b&gt; &amp; c", ""},
        {"ябълка", "apple<br>line", "one<br>two"},
    };
    EXPECT_EQ(cards, expected);
}

TEST(WordExport, FormatFollowsTheExtension) {
    struct Case {
        const char* path;
        ExportFormat format;
    };
    // Case is ignored and the last extension counts, so a.csv.txt is Anki text. A file named
    // plainly "csv" has no extension and falls to Anki text as well.
    const Case cases[] = {
        {"a.csv", ExportFormat::kCsv},          {"/x/B.Csv", ExportFormat::kCsv},
        {"a.txt", ExportFormat::kAnkiText},     {"csv", ExportFormat::kAnkiText},
        {"a.csv.txt", ExportFormat::kAnkiText},
    };
    for (const Case& c : cases) EXPECT_EQ(ExportFormatFor(c.path), c.format) << c.path;
}

TEST(WordExport, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WriteCards(dir.Utf8Path() + "/no/such/dir/words.csv", kCards, &error));
    // The message has to name the path that failed, not merely state that writing did.
    EXPECT_NE(error.find("no/such/dir/words.csv"), std::string::npos) << error;
}

}  // namespace
