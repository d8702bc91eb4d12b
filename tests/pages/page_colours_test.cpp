// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's page colours: read from its file, and used by every page the program builds.
#include "pages/page_colours.h"

#include <gtest/gtest.h>

#include "pages/page_composer.h"
#include "pages/phrase_highlight.h"

namespace {

// The parser gets the file's content, not its path. A colour that is missing or refused keeps its
// light default on its own: in the third case accent changes while text and link stay as they
// were.
TEST(PageColours, ReadFromTheSkinsFile) {
    const struct {
        const char* name;
        const char* file;
        const char* text;
        const char* link;
        const char* accent;
    } cases[] = {
        {"empty: the light colours", "", "#000000", "#0072bc", "#fe0035"},
        {"given, upper case and spaces", "text = #E6E6E6\nlink=#6cb6ff\r\n", "#e6e6e6", "#6cb6ff",
         "#fe0035"},
        {"comments and unknown names passed over", "# text=#111111\nshade=#222222\naccent=#ff6b81",
         "#000000", "#0072bc", "#ff6b81"},
        {"no markup through a value", "text=#fff\" onload=x\nlink=red\naccent=#12345g", "#000000",
         "#0072bc", "#fe0035"},
    };
    // Accepted values come back lower-cased and without the spaces around them. "#fff" with markup
    // behind it, "red" and "#12345g" are all refused, so such a value never reaches an attribute
    // of the page.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageColours colours = ParsePageColours(c.file);
        EXPECT_EQ(colours.text, c.text);
        EXPECT_EQ(colours.link, c.link);
        EXPECT_EQ(colours.accent, c.accent);
    }
}

TEST(PageColours, PagesUseThem) {
    const PageColours dark =
        ParsePageColours("text=#e6e6e6\nlink=#6cb6ff\naccent=#ff6b81\nrule=#3a4049\nquiet=#9aa0a6");
    // A named array is needed because BuildNotFoundPage changes the words it is given.
    wxArrayString similar;
    similar.Add("apple");
    const wxString pages[] = {BuildEntryPage("apple\n[a]\n1. noun\n", "", dark),
                              BuildNotFoundPage("appel", similar, dark)};
    for (const wxString& page : pages) {
        EXPECT_TRUE(page.Contains("text=#e6e6e6 link=#6cb6ff")) << page;
        EXPECT_TRUE(page.Contains("color=#ff6b81")) << page;
        // Looks for the light values, so a colour written straight into a template shows up even
        // when the dark ones are present as well.
        for (const char* light : {"#000000", "#0072bc", "#fe0035", "#eeeeee"})
            EXPECT_FALSE(page.Contains(light)) << light << " in " << page;
    }
    // The match covers one character at offset 2, the "b"; the accent is passed in by the caller.
    EXPECT_TRUE(HighlightPhrase("a b c", PhraseMatch{2, 1}, dark.accent).Contains("#ff6b81"));
}

}  // namespace
