// SPDX-License-Identifier: GPL-3.0-or-later
// The browsing history: adding drops the forward entries, stepping stops at both ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/display_history.h"

namespace {

// A script of operations: "+word" adds, "<" steps back, ">" steps forward.
struct HistoryCase {
    const char* name;
    // Anything other than "<" or ">" is added with its first character dropped, so the plus sign
    // is needed but not checked.
    std::vector<std::string> script;
    std::vector<bool> stepResults;  // the result of each "<" or ">", in order
    std::vector<std::string> entries;
    // Zero-based index of the current entry, or -1 while the history is empty.
    int position;
};

// In the case that drops entries, three adds leave the position at 2 and two steps back bring it
// to 0. Adding "four" then removes "two" and "three" and moves to 1, so the final step forward
// fails.
const HistoryCase historyCases[] = {
    {"empty", {}, {}, {}, -1},
    {"steps on empty history fail", {"<", ">"}, {false, false}, {}, -1},
    {"adds in order", {"+one", "+two", "+three"}, {}, {"one", "two", "three"}, 2},
    {"same text twice gives two entries", {"+one", "+one"}, {}, {"one", "one"}, 1},
    {"back on first entry fails", {"+one", "<"}, {false}, {"one"}, 0},
    {"forward on last entry fails", {"+one", "+two", ">"}, {false}, {"one", "two"}, 1},
    {"back and forward move",
     {"+one", "+two", "+three", "<", "<", ">"},
     {true, true, true},
     {"one", "two", "three"},
     1},
    {"new address after going back drops the rest",
     {"+one", "+two", "+three", "<", "<", "+four", ">"},
     {true, true, false},
     {"one", "four"},
     1},
    {"skin page addresses are plain entries",
     {"+page:welcome.htm", "+apple", "<"},
     {true},
     {"page:welcome.htm", "apple"},
     0},
};

TEST(DisplayHistory, Scripts) {
    for (const HistoryCase& c : historyCases) {
        SCOPED_TRACE(c.name);
        DisplayHistory history;
        std::vector<bool> results;
        for (const std::string& op : c.script) {
            if (op == "<")
                results.push_back(history.StepBack());
            else if (op == ">")
                results.push_back(history.StepForward());
            else
                history.Add(wxString::FromUTF8(op.substr(1)));
        }
        EXPECT_EQ(results, c.stepResults);
        // Stops the test on a wrong count, since the loop below reads At(i) for each expected
        // entry.
        ASSERT_EQ(history.Count(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(history.At(i), wxString::FromUTF8(c.entries[i])) << "entry " << i;
        EXPECT_EQ(history.Position(), c.position);
        // The empty case has position -1, which must not be used as an index; Current gives an
        // empty string there.
        EXPECT_EQ(history.Current(),
                  c.position < 0 ? wxString() : wxString::FromUTF8(c.entries[c.position]));
    }
}

TEST(DisplayHistory, KeepsTheNewestEntriesOnly) {
    DisplayHistory history;
    // Goes past the limit several times over and ends off a multiple of it. Were the limit 10, 37
    // adds would leave w27 to w36.
    const std::size_t added = kMaxHistoryEntries * 3 + 7;
    for (std::size_t i = 0; i < added; ++i) history.Add(wxString::Format("w%zu", i));
    ASSERT_EQ(history.Count(), kMaxHistoryEntries);
    EXPECT_EQ(history.Current(), wxString::Format("w%zu", added - 1));
    EXPECT_EQ(history.At(0), wxString::Format("w%zu", added - kMaxHistoryEntries));
    // Every kept step back still works, down to the oldest kept entry and no further.
    std::size_t steps = 0;
    while (history.StepBack()) ++steps;
    // The newest of N entries is N - 1 steps from the oldest, and the step after that returns
    // false, which ends the loop.
    EXPECT_EQ(steps, kMaxHistoryEntries - 1);
    EXPECT_EQ(history.Current(), history.At(0));
}

}  // namespace
