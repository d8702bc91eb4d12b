// SPDX-License-Identifier: GPL-3.0-or-later
// What a length-limited box keeps of an insertion that would take it past the limit.
#include "ui/paste_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// The function sees only the text before and after the change. For "abXY" becoming "ab1 2 3XY"
// with limit 7, the kept "ab" and "XY" leave room for three characters, "1 2", and the insertion
// point is 2 + 3 = 5. In the selection row the same room would split "23", so only "1" stays and
// the point is 3.
TEST(LimitInsertion, KeepsWholeWordsThatFit) {
    const struct {
        const char* name;
        const char* before;
        const char* after;
        size_t limit;
        const char* text;
        long point;
        bool shortened;
    } cases[] = {
        {"fits whole", "ab", "ab cd", 10, "ab cd", 5, false},
        {"cut after the last whole word", "", "one two three", 9, "one two", 7, true},
        {"a space right at the limit", "", "one two three", 7, "one two", 7, true},
        {"one long word: cut hard", "", "abcdefghij", 4, "abcd", 4, true},
        {"inserted in the middle", "abXY", "ab1 2 3XY", 7, "ab1 2XY", 5, true},
        {"replacing a selection", "ab--XY", "ab1 23 45XY", 7, "ab1XY", 3, true},
        {"no room at all", "abcd", "abcdef", 4, "abcd", 4, true},
        {"trailing spaces dropped", "", "one     two", 6, "one", 3, true},
        {"repeated letters at the join", "aa", "aaaaaa", 4, "aaaa", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LimitedInsertion kept = LimitInsertion(c.before, c.after, c.limit);
        EXPECT_EQ(kept.text, c.text);
        EXPECT_EQ(kept.insertionPoint, c.point);
        EXPECT_EQ(kept.shortened, c.shortened);
        // The bound allows for a box that already held more than the limit. In these rows it
        // equals the limit.
        EXPECT_LE(kept.text.length(), std::max(c.limit, strlen(c.before)));
    }
}

}  // namespace
