// SPDX-License-Identifier: GPL-3.0-or-later
// --check: the problems it finds in an index and text pair, each at its slot, and its exit
// status.
#include <gtest/gtest.h>

#include "mkdict/dictionary_checker.h"
#include "mkdict_support.h"

namespace {

// Packs 32-bit offsets into index bytes, least significant byte first, and pairs them with short
// texts to pin what the checker reports. The checks run at two levels: on strings in memory, where
// problems come back as a slot and a message, and on files in a scratch directory, where the
// command's exit status and printed lines are compared. An index for n entries holds n + 1
// offsets, the last being the size of the text, so the three-entry sample goes with 0, 6, 13 and
// 21.
std::string Index(const std::vector<std::uint32_t>& offsets) {
    std::string bytes;
    for (std::uint32_t v : offsets) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    return bytes;
}

// windows-1251 text "apple\n" (6 bytes), "banana\n" (7), "cherry\r\n" (8)...
const std::string Text = "apple\nbanana\ncherry\r\n";
// Computed from Text during static initialisation, so it must stay below Text in the same source
// file.
const std::uint32_t Size = static_cast<std::uint32_t>(Text.size());  // 21

struct CheckCase {
    const char* name;
    std::string index;
    std::string text;
    // Listed in the order the checker reports them; the message is compared as a prefix, so it may
    // go on after this part.
    std::vector<std::pair<std::int64_t, const char*>> problems;  // slot, part of the message
};

TEST(DictionaryChecker, FindsEachKindOfProblemAtItsSlot) {
    // An offset may fall on a line end in front of its headword. In the unsorted case slot 1
    // starts at 6, the newline after "banana", and still yields "apple"; in the letters-only case
    // slot 2 starts at 14, on "\r\n", and yields "ICECR!". The three headwords there share the
    // letters icecr, and equal neighbours count as sorted.
    const CheckCase cases[] = {
        {"a good pair", Index({0, 6, 13, Size}), Text, {}},
        {"only the final offset", Index({0}), "", {}},
        {"unsorted headwords",
         Index({0, 6, 13, Size}),
         "banana\napple\ncherry\r\n",
         {{1, "the headword \"apple\" sorts before \"banana\" of slot 0"}}},
        {"headwords compared by letters only",
         Index({0, 7, 14, 23}),
         "Ice-cr\nice cr\n\r\nICECR!\n",
         {}},
        {"an offset past the end",
         Index({0, 6, 400, Size}),
         Text,
         {{2, "offset 400 lies past the end of the text file (21 bytes)"},
          {3, "offset 21 does not come after offset 400 of slot 2"}}},
        {"a wrong final offset",
         Index({0, 6, 13, Size - 1}),
         Text,
         {{3, "the final offset is 20, but the text file has 21 bytes"}}},
        {"offsets out of order",
         Index({0, 13, 6, Size}),
         Text,
         {{2, "offset 6 does not come after offset 13 of slot 1"}}},
        {"a trailing partial group",
         Index({0, 6, 13, Size}) + "\x01\x02",
         Text,
         {{4, "the index ends with a partial group of 2 bytes"}}},
        {"an empty index", "", Text, {{0, "the index holds no offset at all"}}},
        {"bytes before the first entry",
         Index({2, 8, 15, 23}),
         "--" + Text,
         {{0, "the first entry starts at offset 2"}}},
        {"a headword without letters",
         Index({0, 4, 11}),
         "123\nbanana\n",
         {{0, "the headword \"123\" has no letter"}}},
    };
    for (const CheckCase& c : cases) {
        DictionaryChecker checker;
        const std::vector<CheckProblem> found = checker.Check(c.index, c.text);
        // Fatal, because the loop below indexes both lists with the same i. It ends the whole
        // test, so later cases do not run after a wrong count.
        ASSERT_EQ(found.size(), c.problems.size()) << c.name;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].slot, c.problems[i].first) << c.name;
            EXPECT_TRUE(found[i].message.StartsWith(c.problems[i].second))
                << c.name << ": " << found[i].message.utf8_str();
        }
    }
}

TEST(HeadwordAt, SkipsLineEndsAndStopsAtTheNext) {
    // "hello world" starts at byte 3, "next" at 16 and the two windows-1251 letters at 21; 23 is
    // the size of the text, where the headword is empty.
    const std::string text = "\r\n\nhello world\r\nnext\n\xE0\xE4";
    EXPECT_EQ(HeadwordAt(text, 0), "hello world");
    EXPECT_EQ(HeadwordAt(text, 16), "next");
    EXPECT_EQ(HeadwordAt(text, 21), wxString::FromUTF8("ад"));
    EXPECT_EQ(HeadwordAt(text, 23), "");
}

TEST(MkdictCheckCommand, ExitsZeroForAGoodPairOneForProblemsTwoForMissingFiles) {
    ScratchDir dir;
    WriteBytes(dir.File("good.index"), Index({0, 6, 13, Size}));
    WriteBytes(dir.File("good.txt"), Text);
    // Slot 2 goes back from 13 to 6, and the final offset 21 + 5 = 26 misses the text size. That
    // "banana" then follows "cherry" is not counted as a third problem.
    WriteBytes(dir.File("bad.index"), Index({0, 13, 6, Size + 5}));
    WriteBytes(dir.File("bad.txt"), Text);
    WriteBytes(dir.File("lonely.index"), Index({0, Size}));

    ToolRun run = RunMkdict({"--check", dir.File("good.index")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("good.index: 3 entries, windows-1251 text, no problems"),
              std::string::npos)
        << run.out;

    run = RunMkdict({"--check", dir.File("bad.index")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("slot 2: offset 6 does not come after offset 13 of slot 1\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("slot 3: the final offset is 26, but the text file has 21 bytes\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("bad.index: 2 problems"), std::string::npos) << run.out;

    // The first index exists but has no text file beside it, the second does not exist at all;
    // both must give the same status.
    for (const char* missing : {"lonely.index", "nothing.index"}) {
        run = RunMkdict({"--check", dir.File(missing)});
        EXPECT_EQ(run.exitCode, 2) << missing;
        EXPECT_NE(run.err.find("Cannot open"), std::string::npos) << missing << run.err;
    }
}

TEST(MkdictCheckCommand, ShowsTheFirstHundredProblemsAndCountsTheRest) {
    ScratchDir dir;
    std::string text;
    std::vector<std::uint32_t> offsets;
    for (int i = 0; i < 251; ++i) {  // b a b a ...: 125 headwords out of order
        offsets.push_back(static_cast<std::uint32_t>(text.size()));
        text += std::string(1, static_cast<char>(i % 2 == 0 ? 'b' : 'a')) + "\n";
    }
    // The final offset is 251 * 2 = 502. Without it the last entry's offset 500 would be taken as
    // the final one and differ from the text size.
    offsets.push_back(static_cast<std::uint32_t>(text.size()));
    WriteBytes(dir.File("d.index"), Index(offsets));
    WriteBytes(dir.File("d.txt"), text);
    const ToolRun run = RunMkdict({"--check", dir.File("d.index")});
    EXPECT_EQ(run.exitCode, 1);
    // 125 problems less the 100 printed ones.
    EXPECT_NE(run.out.find("... and 25 more problems"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("d.index: 125 problems"), std::string::npos) << run.out;
}

}  // namespace
