// SPDX-License-Identifier: GPL-3.0-or-later
// A word index or forms file left from an earlier conversion beside a new pair of the same size
// (what a conversion cut short used to leave): the lookups do without it and answer only with
// headwords that match, and --check names it. Also a conversion killed at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <wx/filefn.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "dictionary/dictionary.h"
#include "dictionary/word_forms.h"
#include "dictionary/word_index.h"
#include "mkdict_support.h"

namespace {

const wxString kLookupTool = ORVIK_LOOKUP_EXE;

// A TSV source whose headwords are prefix plus a letter code of each number: two prefixes of the
// same length give two dictionaries of the same entry count and byte size.
std::string Source(const std::string& prefix, int entries) {
    std::string tsv;
    for (int i = 0; i < entries; ++i) {
        std::string code;
        for (int n = i, k = 0; k < 6; ++k, n /= 26) code += static_cast<char>('a' + n % 26);
        tsv += prefix + code + "\t" + "превод " + std::to_string(i % 10) + "\n";
    }
    return tsv;
}

std::string Headword(const std::string& prefix, int i) {
    std::string code;
    for (int n = i, k = 0; k < 6; ++k, n /= 26) code += static_cast<char>('a' + n % 26);
    return prefix + code;
}

ToolRun Lookup(const std::vector<wxString>& arguments) {
    std::vector<wxString> command{kLookupTool};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command);
}

}  // namespace

TEST(StaleCompanions, AnEarlierConversionsWordIndexIsRefusedAndChecked) {
    ScratchDir dir;
    const wxString index = dir.File("en_bg.index");
    WriteBytes(dir.File("a.tsv"), "kaaaaaaa\tпревод\nzebra\tзебра\n");
    WriteBytes(dir.File("b.tsv"), "mbaaaaaa\tпревод\nzebra\tзебра\n");
    ASSERT_EQ(RunMkdict({"--tsv", dir.File("a.tsv"), index}).exitCode, 0);
    const std::string oldWords = ReadBytes(WordIndex::PathFor(index));
    const std::string oldForms = ReadBytes(WordForms::PathFor(index));
    ASSERT_EQ(RunMkdict({"--tsv", dir.File("b.tsv"), index}).exitCode, 0);
    ASSERT_EQ(ReadBytes(index).size(), 12u);

    struct Case {
        const char* name;
        bool oldWords, oldForms;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"the new companions", false, false, {}},
        {"the earlier word index", true, false, {"en_bg.words was made for another version"}},
        {"the earlier forms file", false, true, {"en_bg.forms was made for another version"}},
        {"both earlier companions",
         true,
         true,
         {"en_bg.words was made for another version", "en_bg.forms was made for another version"}},
    };
    const std::string newWords = ReadBytes(WordIndex::PathFor(index));
    const std::string newForms = ReadBytes(WordForms::PathFor(index));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(WordIndex::PathFor(index), c.oldWords ? oldWords : newWords);
        WriteBytes(WordForms::PathFor(index), c.oldForms ? oldForms : newForms);

        ToolRun run = Lookup({"--dict", index, "--entry", "kaaaaaaa"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        run = Lookup({"--dict", index, "--entry", "mbaaaaaa"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "mbaaaaaa\nпревод\n");
        // The companions are checked only when a lookup needs them (a word found as written
        // needs neither); --check reads both.
        EXPECT_EQ(run.err, "");
        run = Lookup({"--dict", index, "--similar", "mbaaaaab"});
        EXPECT_NE(run.out.find("mbaaaaaa"), std::string::npos) << run.out;
        if (c.oldWords) {
            EXPECT_NE(run.err.find(c.problems.front()), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.err, "");
        }

        run = RunMkdict({"--check", index});
        EXPECT_EQ(run.exitCode, c.problems.empty() ? 0 : 1) << run.out;
        for (const std::string& problem : c.problems) {
            EXPECT_NE(run.out.find(problem), std::string::npos) << run.out;
        }
    }
}

// orvik-mkdict replacing dictionary A by B of the same size, killed at random moments: whatever
// is left, every headword of A and B is found exactly when the pair on disk holds it, and the
// entry shown is its own.
TEST(StaleCompanions, AConversionKilledAtRandomLeavesRightAnswersOrNoWordIndex) {
    constexpr int kEntries = 20000;
    ScratchDir dir;
    const wxString index = dir.File("en_bg.index");
    WriteBytes(dir.File("a.tsv"), Source("ka", kEntries));
    WriteBytes(dir.File("b.tsv"), Source("mb", kEntries));

    // How long a whole conversion takes here sets the range of the kills.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(RunMkdict({"--tsv", dir.File("b.tsv"), index}).exitCode, 0);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - started)
                          .count();

    std::mt19937 random(20);
    int withoutIndex = 0;
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        const bool toB = run % 2 == 1;
        ASSERT_EQ(RunMkdict({"--tsv", dir.File(toB ? "a.tsv" : "b.tsv"), index}).exitCode, 0);
        ChildProcess mkdict;
        ASSERT_TRUE(
            mkdict.Start({BuiltTool("orvik-mkdict").utf8_string(), "--tsv",
                          dir.File(toB ? "b.tsv" : "a.tsv").utf8_string(), index.utf8_string()}));
        const int delay = std::uniform_int_distribution<int>(0, static_cast<int>(took))(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(mkdict.Pid(), SIGKILL);
        mkdict.Wait(60000);

        Dictionary d(index);
        ASSERT_TRUE(d.IsOpen());
        if (!d.Words()) ++withoutIndex;
        wxString entry;
        const bool holdsA = d.LookupEntry(Headword("ka", 0), entry) == LookupFound;
        for (int i = 0; i < kEntries; i += 101) {
            for (const char* prefix : {"ka", "mb"}) {
                const wxString headword = Headword(prefix, i);
                const bool expected = holdsA == (std::string(prefix) == "ka");
                entry.clear();
                ASSERT_EQ(d.LookupEntry(headword, entry) == LookupFound, expected) << headword;
                if (expected) {
                    ASSERT_EQ(entry.BeforeFirst('\n').BeforeFirst('\r'), headword);
                }
            }
        }
    }
    RecordProperty("killsLeavingNoWordIndex", withoutIndex);
}
