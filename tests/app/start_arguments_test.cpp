// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds argument lists to ParseStartArguments and compares the result field by field with tables
// of expected values. The parser takes the whole command line, so the loops put a program name at
// index 0 ahead of each row's arguments. Default values let a row stop at the last field that
// matters: {{"hello", "-quiet"}, "hello", false} also demands no help, no version, no crash report
// and no error.
struct StartCase {
    std::vector<std::string> args;  // after the program name
    const char* word;
    bool quiet;
    bool help = false;
    bool version = false;
    const char* crashReport = "";
    const char* errorStart = "";  // the start of the error; empty for none
};

TEST(StartArguments, FirstArgumentAfterProgramNameDecides) {
    // The limit is in bytes and 'a' takes one byte in UTF-8, so this word sits exactly on it. The
    // row with spaces and "! " around it must still pass, which shows that the trimmed word is
    // measured, while one more 'a' is refused.
    const std::string longest(kMaxStartWordBytes, 'a');
    const StartCase cases[] = {
        {{}, "", false},
        {{"-quiet"}, "", true},
        {{"--quiet"}, "", true},
        {{"  hello! "}, "hello", false},
        {{"123"}, "", false},  // no letters: a start without a word
        {{"hello", "-quiet"}, "hello", false},
        {{"-quiet", "hello"}, "", true},
        {{""}, "", false},
        {{"-"}, "", false},
        {{"„думата“"}, "думата", false},
        {{"--help"}, "", false, true, false},
        {{"-h"}, "", false, true, false},
        {{"--version"}, "", false, false, true},
        {{"--version", "hello"}, "", false, false, true},
        {{"hello", "--help"}, "hello", false, false, false},
        {{"--crash-report", "/tmp/orvik-crash-a1"}, "", false, false, false, "/tmp/orvik-crash-a1"},
        // Options are exact: anything else that looks like one is refused, not looked up.
        {{"--foo"}, "", false, false, false, "", "unknown option '--foo'"},
        {{"-QUIET"}, "", false, false, false, "", "unknown option '-QUIET'"},
        {{"--Help"}, "", false, false, false, "", "unknown option '--Help'"},
        {{"-quiet=1"}, "", false, false, false, "", "unknown option"},
        {{"--crash-report"}, "", false, false, false, "", "option '--crash-report' needs a file"},
        // After "--" a dash starts a word.
        {{"--", "-ish"}, "ish", false},
        {{"--", "--help"}, "help", false},
        {{"--"}, "", false},
        // As long as one command to the running copy can carry, and no longer.
        {{longest}, longest.c_str(), false},
        {{"  " + longest + "! "}, longest.c_str(), false},
        {{longest + "a"}, "", false, false, false, "", "the word is too long"},
        {{std::string(120 * 1024, 'w')}, "", false, false, false, "", "the word is too long"},
        {{"--", longest + "a"}, "", false, false, false, "", "the word is too long"},
    };
    for (const StartCase& c : cases) {
        wxArrayString args;
        args.push_back("orvik");
        for (const std::string& arg : c.args) args.push_back(wxString::FromUTF8(arg));
        const StartArguments start = ParseStartArguments(args);
        // The row without arguments has no args[1], hence the size check. The cut at 40 bytes
        // keeps the 120 KiB row from flooding a failure message.
        const std::string shown =
            args.size() > 1 ? std::string(args[1].utf8_str()).substr(0, 40) : "(none)";
        EXPECT_EQ(start.word, wxString::FromUTF8(c.word)) << shown;
        EXPECT_EQ(start.quiet, c.quiet) << shown;
        EXPECT_EQ(start.help, c.help) << shown;
        EXPECT_EQ(start.version, c.version) << shown;
        EXPECT_EQ(start.crashReport, wxString::FromUTF8(c.crashReport)) << shown;
        // An empty errorStart is a prefix of any text, so this check alone would let an unexpected
        // error pass; the comparison of emptiness below catches it.
        EXPECT_TRUE(start.error.StartsWith(wxString::FromUTF8(c.errorStart))) << start.error;
        EXPECT_EQ(start.error.empty(), *c.errorStart == '\0') << shown << ": " << start.error;
    }
}

// "--all" counts only as the last argument: with "x" after it the line is refused, and the error
// names "--all", not "x". A refused line also leaves exportFile empty, even where a file name was
// given.
TEST(StartArguments, ExportTakesAFileAndOptionallyTheWholeHistory) {
    const struct {
        std::vector<std::string> args;
        const char* file;
        bool all;
        const char* errorStart;
    } cases[] = {
        {{"--export", "words.txt"}, "words.txt", false, ""},
        {{"--export", "/tmp/думи.csv", "--all"}, "/tmp/думи.csv", true, ""},
        {{"--export"}, "", false, "option '--export' needs a file"},
        {{"--export", ""}, "", false, "option '--export' needs a file"},
        {{"--export", "a.txt", "--everything"}, "", false, "unexpected '--everything'"},
        {{"--export", "a.txt", "--all", "x"}, "", false, "unexpected '--all'"},
    };
    for (const auto& c : cases) {
        wxArrayString args;
        args.push_back("orvik");
        for (const std::string& arg : c.args) args.push_back(wxString::FromUTF8(arg));
        const StartArguments start = ParseStartArguments(args);
        EXPECT_EQ(start.exportFile, wxString::FromUTF8(c.file)) << c.args.size();
        EXPECT_EQ(start.exportAll, c.all) << c.file;
        EXPECT_TRUE(start.error.StartsWith(c.errorStart)) << start.error;
        EXPECT_EQ(start.error.empty(), *c.errorStart == '\0') << start.error;
        EXPECT_TRUE(start.word.empty());
    }
}

// Here even the program name is absent, unlike the {{}} row above, so the parser can't take
// element 0 for granted.
TEST(StartArguments, NoArgumentsAtAll) {
    const StartArguments start = ParseStartArguments(wxArrayString());
    EXPECT_TRUE(start.word.empty());
    EXPECT_FALSE(start.quiet);
    EXPECT_TRUE(start.error.empty());
}

}  // namespace
