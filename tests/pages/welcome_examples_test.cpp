// SPDX-License-Identifier: GPL-3.0-or-later
// The examples of the default skin's welcome page against the dictionary the build ships: every
// one is answered, and a phrase among them is found inside a shorter entry and highlighted.
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/regex.h>
#include <wx/utils.h>

#include "dictionary/dictionary.h"
#include "dictionary/letters.h"
#include "pages/page_composer.h"
#include "pages/phrase_highlight.h"

namespace {

wxString EnvDir(const char* name) {
    wxString dir;
    return wxGetEnv(name, &dir) ? dir : wxString(".");
}

TEST(WelcomeExamples, AnsweredByTheShippedDictionaryWithAHighlightedPhrase) {
    Dictionary dictionary =
        OpenDictionaryFile(EnvDir("ORVIK_BUILD_DIR") + "/dictionaries/en_bg.index");
    // Each skin's page in each language of the interface.
    const char* const pages[] = {"default/welcome.htm", "default/welcome.en.htm",
                                 "dark/welcome.htm", "dark/welcome.en.htm"};
    for (const char* name : pages) {
        SCOPED_TRACE(name);
        wxString page;
        ASSERT_TRUE(wxFFile(EnvDir("ORVIK_SOURCE_DIR") + "/skins/" + name, "rb")
                        .ReadAll(&page, wxConvUTF8));
        wxRegEx link("<a href=\"([^\":]+)\">");
        ASSERT_TRUE(link.IsValid());
        int examples = 0, highlighted = 0;
        for (wxString rest = page; link.Matches(rest);) {
            size_t start = 0, length = 0;
            link.GetMatch(&start, &length, 0);
            const wxString example = link.GetMatch(rest, 1);
            rest = rest.Mid(start + length);
            ++examples;
            wxString entry;
            const LookupResult result = dictionary.LookupPhrase(WordList(example), entry);
            EXPECT_NE(result, LookupNotFound) << example;
            if (result == LookupShortened) {
                EXPECT_GE(FindPhraseInPage(BuildEntryPage(entry, wxString()), example).start, 0)
                    << example << " is shortened but not on its page";
                ++highlighted;
            }
        }
        EXPECT_GE(examples, 3);
        EXPECT_GE(highlighted, 1);
    }
}

}  // namespace
