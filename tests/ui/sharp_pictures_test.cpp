// SPDX-License-Identifier: GPL-3.0-or-later
// The layout page's pictures swapped for their large drawings on a screen of twice the density.
#include "ui/sharp_pictures.h"

#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/utils.h>

namespace {

// Gives short pieces of HTML and the default skin's directory to WithSharpPictures and compares
// the whole string that comes back. A picture named inside that directory turns into a full file
// URL, while sources outside it, text without pictures and a broken attribute must return
// unchanged.
TEST(SharpPictures, LargeDrawingWhereThereIsOneElseTheOrdinaryOne) {
    wxString source;
    ASSERT_TRUE(wxGetEnv("ORVIK_SOURCE_DIR", &source));
    // The closing slash is needed, as url joins directory and name by plain concatenation. Which
    // names have an @2x drawing is decided by the files in this directory.
    const wxString dir = source + "/skins/default/";
    const auto url = [&](const char* name) { return wxFileSystem::FileNameToURL(dir + name); };
    const struct {
        const char* name;
        wxString html;
        wxString expected;
    } cases[] = {
        {"a large drawing", "<img src=\"back.png\" width=20>",
         "<img src=\"" + url("back@2x.png") + "\" width=20>"},
        {"none: the ordinary one, found without the page's location", "<img src=\"orvik16.png\">",
         "<img src=\"" + url("orvik16.png") + "\">"},
        {"two in a row", "<img src=\"back.png\"><img src=\"close.png\">",
         "<img src=\"" + url("back@2x.png") + "\"><img src=\"" + url("close@2x.png") + "\">"},
        {"outside the skin: untouched", "<img src=\"../x.png\"><img src=\"http://h/y.png\">",
         "<img src=\"../x.png\"><img src=\"http://h/y.png\">"},
        {"no pictures", "<p>text</p>", "<p>text</p>"},
        {"an unclosed attribute is left alone", "<img src=\"back.png>", "<img src=\"back.png>"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithSharpPictures(c.html, dir), c.expected) << c.name;
}

}  // namespace
