#include "app/start_arguments.h"

#include <gtest/gtest.h>

namespace {

struct StartCase {
    std::vector<const char*> args;  // after the program name
    const char* word;
    bool quiet;
    bool help = false;
    bool version = false;
    const char* crashReport = "";
};

TEST(StartArguments, FirstArgumentAfterProgramNameDecides) {
    const StartCase cases[] = {
        {{}, "", false},
        {{"-quiet"}, "", true},
        {{"-QUIET"}, "QUIET", false},  // the switch is case-sensitive: this is a word
        {{"  hello! "}, "hello", false},
        {{"123"}, "", false},  // no letters: a start without a word
        {{"hello", "-quiet"}, "hello", false},
        {{"-quiet", "hello"}, "", true},
        {{""}, "", false},
        {{"--quiet"}, "quiet", false},
        {{"„думата“"}, "думата", false},
        {{"--help"}, "", false, true, false},
        {{"--version"}, "", false, false, true},
        {{"--version", "hello"}, "", false, false, true},
        {{"hello", "--help"}, "hello", false, false, false},
        {{"--Help"}, "Help", false, false, false},
        {{"--crash-report", "/tmp/orvik-crash-a1"}, "", false, false, false, "/tmp/orvik-crash-a1"},
        {{"--crash-report"}, "crash-report", false, false, false, ""},  // no file: a word
    };
    for (const StartCase& c : cases) {
        wxArrayString args;
        args.push_back("orvik");
        for (const char* arg : c.args) args.push_back(wxString::FromUTF8(arg));
        const StartArguments start = ParseStartArguments(args);
        const wxString shown = args.size() > 1 ? args[1] : "(none)";
        EXPECT_EQ(start.word, wxString::FromUTF8(c.word)) << shown;
        EXPECT_EQ(start.quiet, c.quiet) << shown;
        EXPECT_EQ(start.help, c.help) << shown;
        EXPECT_EQ(start.version, c.version) << shown;
        EXPECT_EQ(start.crashReport, wxString::FromUTF8(c.crashReport)) << shown;
    }
}

TEST(StartArguments, NoArgumentsAtAll) {
    const StartArguments start = ParseStartArguments(wxArrayString());
    EXPECT_TRUE(start.word.empty());
    EXPECT_FALSE(start.quiet);
}

}  // namespace
