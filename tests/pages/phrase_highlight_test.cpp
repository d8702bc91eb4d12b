// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a looked-up phrase in an entry page's HTML and marking it.
#include "pages/phrase_highlight.h"

#include <gtest/gtest.h>

namespace {

// Offsets count characters of the page's HTML, tags included: in "<td>to look after him</td>" four
// for the tag and three for "to " put the start at 7. A start of -1 means no match.
struct FindCase {
    const char* name;
    const char* page;
    const char* phrase;
    int start;
    int length;
};

// Length is that of the text on the page, not of the phrase: "Look-After, him" is 15 characters
// against 14 in "look after him". In "look afterwards; look after" the first try fails at the
// longer word and the search goes on to offset 17. A tag between two words breaks the phrase,
// though other non-letters do not.
const FindCase findCases[] = {
    {"plain text", "<td>to look after him</td>", "look after him", 7, 14},
    {"any case, any non-letters between the words", "<td>Look-After, him!</td>", "look after him",
     4, 15},
    {"Cyrillic letters fold too", "<b>ГЛЕДАМ</b> гледам", "гледам", 3, 6},
    {"the match may end the page", "look after him", "look after him", 0, 14},
    {"a longer word is no match", "<td>look afterwards</td>", "look after", -1, 0},
    {"a later whole-word match is taken", "look afterwards; look after", "look after", 17, 10},
    {"never inside a word", "<td>overlook after</td>", "look after", -1, 0},
    {"never inside markup", "<font size=+1>font</font> font size 2", "font size", 26, 9},
    {"not across a tag", "look</b> after", "look after", -1, 0},
    {"absent phrase", "<td>nothing here</td>", "look after", -1, 0},
    {"empty page", "", "look", -1, 0},
};

TEST(PhraseHighlight, FindsTheWholePhraseInTheText) {
    for (const FindCase& c : findCases) {
        SCOPED_TRACE(c.name);
        const PhraseMatch match =
            FindPhraseInPage(wxString::FromUTF8(c.page), wxString::FromUTF8(c.phrase));
        EXPECT_EQ(match.start, c.start);
        // Without a match only the start has a meaning, so the length is left unchecked.
        if (c.start >= 0) {
            EXPECT_EQ(match.length, c.length);
        }
    }
}

// The marked text keeps the page's own capital. The empty anchor stands before it, giving the view
// a place to scroll to.
TEST(PhraseHighlight, WrapsTheMatchInAnAnchorAndRedBold) {
    const wxString page = "<td>to Look after him.</td>";
    const PhraseMatch match = FindPhraseInPage(page, "look after him");
    EXPECT_EQ(HighlightPhrase(page, match),
              "<td>to <a name=inner_match></a><font color=#fe0035><b>Look after him</b></font>."
              "</td>");
}

TEST(PhraseHighlight, MatchAtTheEndAndNoMatch) {
    const wxString page = "see look after";
    // Nothing follows the match here, so the closing tags end the page.
    EXPECT_EQ(HighlightPhrase(page, FindPhraseInPage(page, "look after")),
              "see <a name=inner_match></a><font color=#fe0035><b>look after</b></font>");
    // A failed search can be handed straight on: the page comes back unchanged.
    EXPECT_EQ(HighlightPhrase(page, FindPhraseInPage(page, "look out")), page);
}

}  // namespace
