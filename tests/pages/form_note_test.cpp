// SPDX-License-Identifier: GPL-3.0-or-later
// The word-form line at the top of an entry page.
#include "pages/form_note.h"

#include <gtest/gtest.h>

#include "pages/page_composer.h"

namespace {

TEST(FormNote, StandsAboveTheHeadwordEscapedAndOnlyWhenGiven) {
    const wxString page =
        BuildEntryPage(wxString::FromUTF8("look\r\n1. гледам\r\n"), wxString(), [] { return 0u; });
    EXPECT_EQ(WithFormNote(page, ""), page);

    const wxString noted = WithFormNote(page, wxString::FromUTF8("looked → look"));
    const int note = noted.Find(wxString::FromUTF8("looked → look"));
    ASSERT_NE(note, wxNOT_FOUND);
    EXPECT_LT(note, noted.Find("<table"));  // above the table that holds the headword
    EXPECT_LT(noted.Find("<body"), note);
    // Text from outside the program is shown, never taken as markup.
    EXPECT_NE(WithFormNote(page, "<i>x</i>").Find("&lt;i&gt;x&lt;/i&gt;"), wxNOT_FOUND);
    // A page without the expected shape is left alone.
    EXPECT_EQ(WithFormNote("plain", "a → b"), "plain");
}

}  // namespace
