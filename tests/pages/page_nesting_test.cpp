// SPDX-License-Identifier: GPL-3.0-or-later
// The nesting of a page as the HTML parser would descend into it.
#include "pages/page_nesting.h"

#include <gtest/gtest.h>

namespace {

// Writes all the openings and then all the closings. An empty close leaves everything open, and a
// whole element passed as open gives siblings instead of nesting.
wxString Nested(const wxString& open, const wxString& close, int depth) {
    wxString html;
    for (int i = 0; i < depth; ++i) html += open;
    for (int i = 0; i < depth; ++i) html += close;
    return html;
}

TEST(PageNesting, CountsTheElementsOpenAtOnce) {
    struct Case {
        const char* name;
        wxString html;
        // The greatest number of elements that may be open at once; reaching it is still within.
        int limit;
        bool within;
    };
    // Two levels of table, tr and td make six open elements, so 6 passes and 5 does not. In the
    // div case the first </div> must close its five open paragraphs too: the second div then
    // starts from nothing and the peak is 6, where it would otherwise be 12.
    const Case cases[] = {
        {"tables at the limit", Nested("<table><tr><td>", "</td></tr></table>", 2), 6, true},
        {"tables one past it", Nested("<table><tr><td>", "</td></tr></table>", 2), 5, false},
        {"two hundred thousand tables", Nested("<TABLE>", "</TABLE>", 200000), kMaxPageNesting,
         false},
        {"unclosed and never closed", Nested("<table>", "", 300), kMaxPageNesting, false},
        {"siblings do not add up", Nested("<b>x</b>", "", 1000), 1, true},
        {"empty elements open nothing", Nested("<br><img src=a.png><hr>", "", 1000), 0, true},
        {"self-closed ones neither", Nested("<orvinput/><p />", "", 1000), 0, true},
        {"an end tag closes what was left open inside it",
         "<div>" + Nested("<p>", "", 5) + "</div><div>" + Nested("<p>", "", 5) + "</div>", 6, true},
        {"a stray end tag closes nothing", "</div></div><a><b>", 2, true},
        {"comments and declarations", "<!DOCTYPE html><!-- <a><b><c> --><a></a>", 1, true},
        {"attributes with odd characters", "<a href='x' title=\"1\"><b></b></a>", 2, true},
        {"an unfinished tag", "<a><b", 1, true},
    };
    // A tag cut off before its ">" does not count, so "<a><b" holds one open element.
    for (const Case& c : cases) EXPECT_EQ(PageNestingWithin(c.html, c.limit), c.within) << c.name;
}

}  // namespace
