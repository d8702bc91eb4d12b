// SPDX-License-Identifier: GPL-3.0-or-later
// Every program answers --help and --version in the usual GNU form without needing a display or
// a running copy; orvik takes a word as the word to translate, and refuses unknown options and
// words too long to serve.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

struct ArgumentCase {
    const char* program;  // path of the built executable
    const char* name;     // what --version must name first
    std::vector<std::string> args;
    int status;
    const char* outputStart;  // the expected start of standard output
};

TEST(CommandLine, HelpAndVersionPerProgram) {
    const std::string version = std::string(" ") + ORVIK_VERSION + "\n";
    const ArgumentCase cases[] = {
        {ORVIK_EXE, "orvik", {"--version"}, 0, "orvik"},
        {ORVIK_EXE, "orvik", {"--help"}, 0, "Usage: orvik "},
        {ORVIK_EXE, "orvik", {"-h"}, 0, "Usage: orvik "},
        {ORVIK_LOOKUP_EXE, "orvik-lookup", {"--version"}, 0, "orvik-lookup"},
        {ORVIK_LOOKUP_EXE, "orvik-lookup", {"--help"}, 0, "Usage: orvik-lookup "},
        {ORVIK_MKDICT_EXE, "orvik-mkdict", {"--version"}, 0, "orvik-mkdict"},
        {ORVIK_MKDICT_EXE, "orvik-mkdict", {"--help"}, 0, "Usage:"},
        {ORVIK_MSG_EXE, "orvik-msg", {"--version"}, 0, "orvik-msg"},
        {ORVIK_MSG_EXE, "orvik-msg", {"--help"}, 0, "Usage: orvik-msg "},
        {ORVIK_GENDICT_EXE, "orvik-gendict", {"--version"}, 0, "orvik-gendict"},
        {ORVIK_GENDICT_EXE, "orvik-gendict", {"--help"}, 0, "Usage: orvik-gendict "},
        // A word is not an option: the lookup tool finds it in the installed-style dictionary
        // beside the build's programs.
        {ORVIK_LOOKUP_EXE, "orvik-lookup", {"--entry", "help"}, 0, ""},
        // Without a display, orvik can only say so: the word is not taken for an option.
        {ORVIK_EXE, "orvik", {"help"}, 1, ""},
        {ORVIK_EXE, "orvik", {"-quiet"}, 1, ""},
        {ORVIK_EXE, "orvik", {"--quiet"}, 1, ""},
    };
    for (const ArgumentCase& c : cases) {
        std::vector<std::string> command{c.program};
        command.insert(command.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(std::string(c.name) + " " + c.args[0]);
        std::string output;
        // No display: --help and --version must not need one.
        const int status = RunToEnd(command, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, &output);
        EXPECT_EQ(status, c.status) << output;
        EXPECT_EQ(output.rfind(c.outputStart, 0), 0u) << output;
        if (c.args[0] == "--version") {
            const std::string firstLine = output.substr(0, output.find('\n') + 1);
            EXPECT_EQ(firstLine, c.name + version);
        }
    }
}

// The options a help text names: a dash or two and a word (digits allowed after its first
// letter, as in --windows-1251), standing alone (so "UTF-8" and "x-kde-..." are no options).
std::set<std::string> OptionsIn(const std::string& text) {
    static const std::regex option(R"((^|[\s\[|(,])(--?[A-Za-z][A-Za-z0-9-]*))");
    std::set<std::string> options;
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        options.insert((*it)[2]);
    return options;
}

// Each man page names every option its program's --help gives, so neither can fall behind the
// other unnoticed.
TEST(CommandLine, ManPagesNameEveryOptionOfTheHelp) {
    const struct {
        const char* program;
        const char* page;
    } cases[] = {
        {ORVIK_EXE, "orvik.1"},
        {ORVIK_LOOKUP_EXE, "orvik-lookup.1"},
        {ORVIK_MKDICT_EXE, "orvik-mkdict.1"},
        {ORVIK_MSG_EXE, "orvik-msg.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        std::string help;
        ASSERT_EQ(RunToEnd({c.program, "--help"}, {{"DISPLAY", ""}}, &help), 0);
        std::ifstream in(std::string(ORVIK_MAN_DIR) + "/" + c.page);
        ASSERT_TRUE(in) << ORVIK_MAN_DIR;
        std::stringstream source;
        source << in.rdbuf();
        // roff writes a dash as "\-".
        const std::string page = std::regex_replace(source.str(), std::regex(R"(\\-)"), "-");
        const std::set<std::string> named = OptionsIn(page);
        // Every program answers these, whether or not its help says so.
        std::set<std::string> wanted = OptionsIn(help);
        wanted.insert({"--help", "--version"});
        for (const std::string& option : wanted)
            EXPECT_TRUE(named.count(option)) << option << " is missing from " << c.page;
    }
}

// What orvik cannot serve is refused at once, before it looks for a display or a running copy:
// a clear line on stderr, nothing on stdout, exit status 2.
TEST(CommandLine, OrvikRefusesWhatItCannotServe) {
    struct Refusal {
        std::vector<std::string> args;
        const char* error;  // what stderr must say
    };
    const Refusal cases[] = {
        {{"--foo"}, "orvik: unknown option '--foo'\n"},
        {{"-x", "hello"}, "orvik: unknown option '-x'\n"},
        {{"-QUIET"}, "orvik: unknown option '-QUIET'\n"},
        {{std::string(120 * 1024, 'w')}, "orvik: the word is too long (122880 bytes; at most "},
        {{"--crash-report"}, "orvik: option '--crash-report' needs a file\n"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.args[0].substr(0, 20));
        std::vector<std::string> command{ORVIK_EXE};
        command.insert(command.end(), c.args.begin(), c.args.end());
        std::string output, errors;
        // With a display named: the refusal must not depend on there being none.
        const int status = RunToEnd(command, {{"DISPLAY", ":31999"}}, &output, 20000, &errors);
        EXPECT_EQ(status, 2) << errors;
        EXPECT_EQ(output, "");
        EXPECT_EQ(errors.rfind(c.error, 0), 0u) << errors;
        EXPECT_NE(errors.find("Try 'orvik --help'"), std::string::npos) << errors;
    }
}

}  // namespace
