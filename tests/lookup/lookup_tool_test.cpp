// SPDX-License-Identifier: GPL-3.0-or-later
// orvik-lookup run as a process on small dictionaries: output, exit statuses, usage errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "child_process.h"
#include "dictionary_files.h"

namespace {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the given executable with args to its end, its output captured.
ProcessResult RunProgram(const std::string& exe, const std::vector<std::string>& args) {
    std::vector<std::string> command{exe};
    command.insert(command.end(), args.begin(), args.end());
    ProcessResult run;
    run.status = RunToEnd(command, {}, &run.out, 20000, &run.err);
    return run;
}

const std::string kTool = ORVIK_LOOKUP_EXE;

// A fixture dictionary with the tool's arguments for it.
class ToolOnFixture {
  public:
    explicit ToolOnFixture(const wxString& name) {
        std::vector<EntryLines> entries = ReadSourceText(FixturePath(name));
        SortEntries(entries);
        const wxString index = WriteDictionary(dir.Path(), entries);
        WriteCompanions(index);
        indexPath = index.utf8_string();
    }
    ProcessResult operator()(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--dict", indexPath});
        return RunProgram(kTool, args);
    }
    TempDir dir;
    std::string indexPath;
};

struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
};

void RunCases(const ToolOnFixture& tool, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::string name;
        for (const std::string& a : c.args) name += "[" + a + "]";
        SCOPED_TRACE(name);
        const ProcessResult run = tool(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

TEST(LookupTool, PhraseLookupAsTheDisplayDoesIt) {
    RunCases(
        ToolOnFixture("basic"),
        {
            {{"Ice-Cream"}, 0, "found\nice cream\nсладолед\n"},
            {{"look", "at", "me"}, 0, "shortened\nlook\n1. гледам\n2. поглед\n"},
            {{"ice   cream"}, 0, "found\nice cream\nсладолед\n"},
            // Nearest first; equal distances (with no word more common) in dictionary order.
            {{"icf"}, 1, "not found\nice\nicy\niced\na\nbill\neach\n'em\nend\nicing\nzoo\nад\n"},
            {{"qqqqqqqq"}, 1, "not found\n"},
            {{"!?"}, 1, "not found\n"},
            {{"--", "--entry"}, 1, "not found\nend\n"},
        });
}

TEST(LookupTool, EntryPrefixAndSimilarModes) {
    RunCases(
        ToolOnFixture("basic"),
        {
            {{"--entry", "ZOO"}, 0, "zoo\nзоологическа градина\n"},
            {{"--entry", "look", "after"}, 1, ""},
            {{"--entry", "..."}, 1, ""},
            {{"--prefix", "ici"}, 0, "icicle\nicing\n"},
            {{"--prefix", "e"}, 0, "each\n"},
            {{"--prefix", "em"}, 1, ""},
            {{"--prefix", "ад"}, 0, "ад\n"},
            {{"--similar", "colr"}, 0, "3\tbill\n"},
            {{"--similar", "qqqqqqqq"}, 1, ""},
            {{"--similar", "icf"},
             0,
             "1\tice\n1\ticy\n2\ticed\n3\ta\n3\tbill\n3\teach\n3\t'em\n3\tend\n3\ticing\n3\tzoo\n"
             "3\tад\n"},
        });
}

TEST(LookupTool, PhraseShortenedToALongerHeadword) {
    RunCases(
        ToolOnFixture("phrase_look_after"),
        {
            {{"look", "after", "him"}, 0, "shortened\nlook after\n1. грижа се за\n2. наглеждам\n"},
            {{"look"}, 1, "not found\n"},
        });
}

TEST(LookupTool, UsageErrorsAndMissingDictionaries) {
    const ToolOnFixture tool("basic");
    struct ErrorCase {
        std::vector<std::string> args;
        const char* message;
    };
    const ErrorCase cases[] = {
        {{"--dict", tool.indexPath}, "no text to look up"},
        {{"--dict", tool.indexPath, "--prefix", "--similar", "a"}, "only one of"},
        {{"--dict", tool.indexPath, "--bogus", "a"}, "unknown option --bogus"},
        {{"--dict"}, "--dict needs"},
        {{"--dict", tool.indexPath, "\xFF\xFE"}, "not valid UTF-8"},
        {{"--dict", tool.dir.File("missing.index").utf8_string(), "a"}, "cannot open"},
        {{"--dict", tool.dir.Path().utf8_string(), "a"}, "cannot open"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.message);
        const ProcessResult run = RunProgram(kTool, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The text file missing beside an existing index.
    wxRemoveFile(tool.dir.File("en_bg.txt"));
    const ProcessResult run = tool({"ice"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot open"), std::string::npos) << run.err;
}

TEST(LookupTool, DefaultDictionaryIsBesideTheExecutable) {
    // A copy of the tool in a directory of its own, with and then without dictionaries/.
    TempDir app;
    const wxString exe = app.File("orvik-lookup");
    ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(kTool), exe));
    ASSERT_EQ(chmod(exe.utf8_str(), 0755), 0);
    ProcessResult run = RunProgram(exe.utf8_string(), {"zoo"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("dictionaries/en_bg.index"), std::string::npos) << run.err;

    ASSERT_TRUE(wxMkdir(app.File("dictionaries")));
    WriteDictionary(app.File("dictionaries"), {{"zoo", "x"}});
    run = RunProgram(exe.utf8_string(), {"zoo"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "found\nzoo\nx\n");
}

// Without --dict: the installed dictionary beside a copy of the tool, with a word index that
// does not belong to it, and the reader's own dictionary in an empty home of its own. Both
// answer; the word index is checked, and its problem told once, only by a lookup that needs it
// (a word found as written needs none).
TEST(LookupTool, InstalledAndOwnDictionariesWithoutDict) {
    TempDir app, home;
    const wxString exe = app.File("orvik-lookup");
    ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(kTool), exe));
    ASSERT_EQ(chmod(exe.utf8_str(), 0755), 0);
    ASSERT_TRUE(wxMkdir(app.File("dictionaries")));
    WriteDictionary(app.File("dictionaries"), {{"house", wxString::FromUTF8("къща")},
                                               {"zoo", wxString::FromUTF8("зоопарк")}});
    WriteBytes(app.File("dictionaries/en_bg.words"), "not a word index");
    const wxString own = home.File("data/orvik/dictionaries");
    ASSERT_TRUE(wxFileName::Mkdir(own, 0700, wxPATH_MKDIR_FULL));
    {
        TempDir scratch;
        const wxString written =
            WriteDictionary(scratch.Path(), {{"teleport", wxString::FromUTF8("телепортирам")}});
        ASSERT_TRUE(wxRenameFile(written, own + "/mine.index"));
        ASSERT_TRUE(wxRenameFile(scratch.File("en_bg.txt"), own + "/mine.txt"));
    }
    WriteBytes(own + "/mine.info", "name=My words\nlanguages=en-bg\nlicence=for the tests\n");
    const Environment env = {{"HOME", home.Utf8Path()},
                             {"XDG_DATA_HOME", home.Utf8Path() + "/data"},
                             {"XDG_CONFIG_HOME", home.Utf8Path() + "/config"}};
    // Named in the problem with the word index.
    const std::string problem = "en_bg.words";

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        int problemsTold;
    };
    const Case cases[] = {
        {{"zoo"}, 0, "found\nzoo\nзоопарк\n", 0},
        {{"--entry", "house"}, 0, "house\nкъща\n", 0},
        // The installed dictionary tries the word's base forms, which need the check.
        {{"teleport"}, 0, "found\ndictionary: My words\nteleport\nтелепортирам\n", 1},
        {{"zooo"}, 1, "not found\nzoo\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> command{exe.utf8_string()};
        command.insert(command.end(), c.args.begin(), c.args.end());
        std::string out, err;
        EXPECT_EQ(RunToEnd(command, env, &out, 20000, &err), c.status) << err;
        EXPECT_EQ(out, c.out);
        int told = 0;
        for (size_t at = err.find(problem); at != std::string::npos; at = err.find(problem, at + 1))
            ++told;
        EXPECT_EQ(told, c.problemsTold) << err;
    }
}

// The FreeDict dictionary converted at build time, when the build made one.
TEST(LookupTool, RealDictionaryWhenPresent) {
    const char* build = std::getenv("ORVIK_BUILD_DIR");
    const wxString index = wxString::FromUTF8(build ? build : ".") + "/dictionaries/en_bg.index";
    if (!wxFileExists(index)) GTEST_SKIP() << "no converted dictionary at " << index;
    ProcessResult run = RunProgram(kTool, {"--dict", index.utf8_string(), "water"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("found\nwater", 0), 0u) << run.out.substr(0, 200);
    EXPECT_NE(run.out.find("вода"), std::string::npos) << run.out.substr(0, 400);
    run = RunProgram(kTool, {"--dict", index.utf8_string(), "--prefix", "wat"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("wat", 0), 0u) << run.out;
}

}  // namespace
