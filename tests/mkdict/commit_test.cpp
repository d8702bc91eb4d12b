// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a dictionary while the converter is killed at each step of the commit: what is on
// disk afterwards is always a whole pair the reader opens, old or new, with companions that
// belong to it or are refused, and the next run leaves the new pair and nothing else.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/dir.h>

#include <set>

#include "dictionary/dictionary.h"
#include "dictionary/pair_identity.h"
#include "dictionary/word_forms.h"
#include "dictionary/word_index.h"
#include "mkdict/dictionary_writer.h"
#include "mkdict/pair_commit.h"
#include "mkdict/word_index_writer.h"
#include "mkdict_support.h"

namespace {

struct Pair {
    std::string text, index, forms;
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
    pair.forms = FormsFileHeader(IdentityOfPair(pair.index, pair.text));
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

// The companions as the reader takes them: "used" (both, made for the pair on disk), "refused"
// (neither) or "half".
std::string CompanionsOnDisk(const wxString& indexPath) {
    Dictionary d(indexPath);
    const bool words = d.Words() != nullptr, forms = d.Forms() != nullptr;
    return words && forms ? "used" : !words && !forms ? "refused" : "half";
}

bool CommitWithCompanions(const wxString& indexPath, const Pair& pair, wxString& error,
                          const CommitObserver& observe = CommitObserver()) {
    return CommitDictionaryPair(
        indexPath, pair.text, pair.index, error, observe,
        {{WordIndex::PathFor(indexPath), BuildWordIndex(pair.index, pair.text)},
         {WordForms::PathFor(indexPath), pair.forms}});
}

// Runs the commit of the new pair in a child process that dies at `stop`.
void CommitKilledAt(const wxString& indexPath, CommitStep stop) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        wxString error;
        CommitWithCompanions(indexPath, NewPair(), error, [stop](CommitStep s) {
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
        const char* pair;
        const char* companions;
    };
    const Case cases[] = {
        {CommitStep::Tidied, "old", "used"},
        {CommitStep::TemporaryText, "old", "used"},
        {CommitStep::TemporaryIndex, "old", "used"},
        {CommitStep::TemporaryCompanions, "old", "used"},
        {CommitStep::OldTextKept, "old", "used"},
        {CommitStep::TextReplaced, "old", "used"},
        // The old companions beside the new pair: refused, not read as its own.
        {CommitStep::IndexReplaced, "new", "refused"},
        {CommitStep::CompanionsReplaced, "new", "used"},
        {CommitStep::Done, "new", "used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stop));
        ScratchDir dir;
        const wxString indexPath = dir.File("en_bg.index");
        wxString error;
        ASSERT_TRUE(CommitWithCompanions(indexPath, OldPair(), error)) << error;
        ASSERT_EQ(PairOnDisk(indexPath), "old");
        ASSERT_EQ(CompanionsOnDisk(indexPath), "used");

        CommitKilledAt(indexPath, c.stop);
        EXPECT_EQ(PairOnDisk(indexPath), c.pair);
        EXPECT_EQ(CompanionsOnDisk(indexPath), c.companions);

        // A second interrupted run on top of the first changes nothing about the pair.
        CommitKilledAt(indexPath, CommitStep::TextReplaced);
        EXPECT_EQ(PairOnDisk(indexPath), c.pair);

        // The next whole run: the new pair with its companions, and no temporary or kept file.
        ASSERT_TRUE(CommitWithCompanions(indexPath, NewPair(), error)) << error;
        EXPECT_EQ(PairOnDisk(indexPath), "new");
        EXPECT_EQ(CompanionsOnDisk(indexPath), "used");
        EXPECT_EQ(FilesIn(dir.Path()),
                  (std::set<wxString>{"en_bg.index", "en_bg.txt", "en_bg.words", "en_bg.forms"}));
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
