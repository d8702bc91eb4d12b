// Replacing a dictionary while the converter is killed at each step of the commit: what is on
// disk afterwards is always a whole pair the reader opens, old or new, and the next run leaves
// the new pair and nothing else.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/dir.h>

#include <set>

#include "dictionary/dictionary.h"
#include "mkdict/dictionary_writer.h"
#include "mkdict/pair_commit.h"
#include "mkdict_support.h"

namespace {

struct Pair {
    std::string text, index;
};

// A dictionary of the given headwords, each translated as "перевод".
Pair Build(const std::vector<const char*>& headwords) {
    std::vector<SourceEntry> entries;
    for (const char* h : headwords) {
        SourceEntry e;
        e.headword = h;
        e.senses.push_back({wxString(), wxString::FromUTF8("превод"), wxArrayString()});
        entries.push_back(e);
    }
    DictionaryWriter writer;
    writer.Prepare(entries);
    Pair pair;
    wxString error;
    EXPECT_TRUE(writer.Build(entries, pair.text, pair.index, error)) << error;
    return pair;
}

const Pair& OldPair() {
    static const Pair pair = Build({"apple", "pear"});
    return pair;
}

const Pair& NewPair() {
    static const Pair pair = Build({"cherry", "plum", "quince"});
    return pair;
}

std::set<wxString> FilesIn(const wxString& dir) {
    std::set<wxString> names;
    wxDir d(dir);
    wxString name;
    for (bool more = d.GetFirst(&name); more; more = d.GetNext(&name)) names.insert(name);
    return names;
}

// Which whole pair the reader sees: "old", "new", or what went wrong.
std::string PairOnDisk(const wxString& indexPath) {
    Dictionary d(indexPath);
    if (!d.IsOpen()) return "cannot open";
    const bool old = d.Find("apple") && d.ReadEntryText().StartsWith("apple\n") && d.Find("pear");
    const bool fresh = d.Find("cherry") && d.ReadEntryText().StartsWith("cherry\n") &&
                       d.Find("plum") && d.Find("quince");
    if (old && !fresh && d.Count() == 3) return "old";
    if (fresh && !old && d.Count() == 4) return "new";
    return "mixed";
}

// Runs the commit of the new pair in a child process that dies at `stop`.
void CommitKilledAt(const wxString& indexPath, CommitStep stop) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        wxString error;
        CommitDictionaryPair(indexPath, NewPair().text, NewPair().index, error,
                             [stop](CommitStep s) {
                                 if (s == stop) _exit(9);
                             });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);
}

}  // namespace

TEST(DictionaryCommit, AKillAtAnyStepLeavesAWholePair) {
    struct Case {
        CommitStep stop;
        const char* expected;
    };
    const Case cases[] = {
        {CommitStep::Tidied, "old"},         {CommitStep::TemporaryText, "old"},
        {CommitStep::TemporaryIndex, "old"}, {CommitStep::OldTextKept, "old"},
        {CommitStep::TextReplaced, "old"},   {CommitStep::IndexReplaced, "new"},
        {CommitStep::Done, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stop));
        ScratchDir dir;
        const wxString indexPath = dir.File("en_bg.index");
        wxString error;
        ASSERT_TRUE(CommitDictionaryPair(indexPath, OldPair().text, OldPair().index, error))
            << error;
        ASSERT_EQ(PairOnDisk(indexPath), "old");

        CommitKilledAt(indexPath, c.stop);
        EXPECT_EQ(PairOnDisk(indexPath), c.expected);

        // A second interrupted run on top of the first changes nothing about that.
        CommitKilledAt(indexPath, CommitStep::TextReplaced);
        EXPECT_EQ(PairOnDisk(indexPath), c.expected);

        // The next whole run: the new pair, and no temporary or kept file beside it.
        ASSERT_TRUE(CommitDictionaryPair(indexPath, NewPair().text, NewPair().index, error))
            << error;
        EXPECT_EQ(PairOnDisk(indexPath), "new");
        EXPECT_EQ(FilesIn(dir.Path()), (std::set<wxString>{"en_bg.index", "en_bg.txt"}));
    }
}

TEST(DictionaryCommit, TheFirstRunNeedsNoOldPair) {
    ScratchDir dir;
    const wxString indexPath = dir.File("en_bg.index");
    CommitKilledAt(indexPath, CommitStep::TextReplaced);
    EXPECT_EQ(PairOnDisk(indexPath), "cannot open");
    wxString error;
    ASSERT_TRUE(CommitDictionaryPair(indexPath, NewPair().text, NewPair().index, error)) << error;
    EXPECT_EQ(PairOnDisk(indexPath), "new");
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<wxString>{"en_bg.index", "en_bg.txt"}));
}
