// Every program answers --help and --version in the usual GNU form without needing a display or
// a running copy, and orvik still takes anything else as the word to translate.
#include <gtest/gtest.h>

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
        {ORVIK_LOOKUP_EXE, "orvik-lookup", {"--version"}, 0, "orvik-lookup"},
        {ORVIK_LOOKUP_EXE, "orvik-lookup", {"--help"}, 0, "Usage: orvik-lookup "},
        {ORVIK_MKDICT_EXE, "orvik-mkdict", {"--version"}, 0, "orvik-mkdict"},
        {ORVIK_MKDICT_EXE, "orvik-mkdict", {"--help"}, 0, "Usage:"},
        {ORVIK_MSG_EXE, "orvik-msg", {"--version"}, 0, "orvik-msg"},
        {ORVIK_MSG_EXE, "orvik-msg", {"--help"}, 0, "Usage: orvik-msg "},
        // A word is not an option: the lookup tool finds it in the installed-style dictionary
        // beside the build's programs.
        {ORVIK_LOOKUP_EXE, "orvik-lookup", {"--entry", "help"}, 0, ""},
        // Without a display, orvik can only say so: the word is not taken for an option.
        {ORVIK_EXE, "orvik", {"help"}, 1, ""},
        {ORVIK_EXE, "orvik", {"-quiet"}, 1, ""},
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

}  // namespace
