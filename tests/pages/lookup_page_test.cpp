// SPDX-License-Identifier: GPL-3.0-or-later
// The page of a lookup model: one dictionary's page exactly as before, several dictionaries'
// sections in order under their names, the bridge's entries, the not-found page.
#include "pages/lookup_page.h"

#include <gtest/gtest.h>

#include "pages/form_note.h"

namespace {

// Decodes as UTF-8 explicitly, because wxString's plain const char* constructor goes by the locale
// and could garble the Cyrillic literals.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// Stands in for the random draw: 0 is even, so in an entry with several senses the advert goes
// right after the first one and the expected page is the same on each run.
const PageRandomDraw kEven = [] { return 0u; };

// Marks the section "en-bg"; a test that needs another pair overwrites languages afterwards.
PageSection Section(const char* name, std::vector<wxString> entries, const char* note = "") {
    return PageSection{U(name), "en-bg", std::move(entries), U(note)};
}

// The expected pages come from the single-entry builders, so this test checks only that
// BuildLookupPage adds nothing of its own while headings is left unset.
TEST(LookupPage, OneDictionaryLooksAsBeforeButForItsHeadword) {
    PageModel model;
    model.address = model.text = "looked";
    model.kind = PageKind::Found;
    model.sections.push_back(
        Section("FreeDict", {U("look\r\n1. гледам\r\n2. изглеждам")}, "looked → look"));
    // The same page but for the headword, shown as the dictionary writes it.
    wxString before = WithFormNote(BuildEntryPage(model.sections[0].entries[0], "an advert", kEven),
                                   U("looked → look"));
    // BuildEntryPage raises the first letter, so the expected page is put back to "look". A count
    // of exactly 1 proves the headword was there and nothing else was replaced.
    ASSERT_TRUE(before.Replace("<b>Look</b>", "<b>look</b>") == 1);
    EXPECT_EQ(BuildLookupPage(model, "an advert", kEven), before);

    model.kind = PageKind::NotFound;
    model.sections.clear();
    model.similar = wxArrayString();
    model.similar.Add("Look");
    // BuildNotFoundPage lower-cases the array it is handed, so it gets a copy and model.similar
    // still holds "Look".
    wxArrayString similar = model.similar;
    EXPECT_EQ(BuildLookupPage(model, "", kEven), BuildNotFoundPage("looked", similar));
}

TEST(LookupPage, SectionsInOrderUnderTheirNames) {
    PageModel model;
    model.address = model.text = "May";
    model.kind = PageKind::Found;
    model.headings = true;
    model.sections.push_back(Section("First <dict>", {U("may\r\n1. мога"), U("May\r\n1. май")}));
    model.sections.push_back(Section("Second", {U("may\r\n1. може би")}, "May → may"));
    const wxString page = BuildLookupPage(model, "THE-ADVERT", kEven);
    const std::vector<wxString> inOrder = {"First &lt;dict&gt;", U("мога"),   U("май"), "Second",
                                           U("May → may"),       U("може би")};
    size_t from = 0;
    for (const wxString& piece : inOrder) {
        SCOPED_TRACE(piece);
        const size_t at = page.find(piece, from);
        // Stops the test on a miss, since npos plus the piece's length would wrap round to a small
        // offset.
        ASSERT_NE(at, wxString::npos) << page;
        // The next search starts behind this piece, so the loop proves the order and not just the
        // presence.
        from = at + piece.length();
    }
    // The advert once, in the first entry.
    EXPECT_NE(page.find("THE-ADVERT"), wxString::npos);
    // The first and the last occurrence coincide only when there is one; the check above rules out
    // both being npos.
    EXPECT_EQ(page.find("THE-ADVERT"), page.rfind("THE-ADVERT"));
    EXPECT_LT(page.find("THE-ADVERT"), page.find(U("май")));
    EXPECT_EQ(page.find("<dict>"), wxString::npos);
}

TEST(LookupPage, BridgeUnderTheEnglishDefinition) {
    PageModel model;
    model.address = model.text = "diatribe";
    model.kind = PageKind::Found;
    model.headings = true;
    PageSection english =
        Section("WordNet 3.0", {U("diatribe\r\n1. (n.) an attack [syn: tirade]")});
    english.languages = "en-en";
    model.sections.push_back(english);
    model.bridge.push_back({"tirade", "FreeDict", U("tirade\r\n1. тирада\r\n2. хаплива реч")});
    const wxString page = BuildLookupPage(model, "", kEven);
    const size_t definition = page.find("an attack");
    // Both senses of the bridge's entry are expected on one line, their numbers gone and "; "
    // between them.
    const size_t bridge =
        page.find(U("≈ <a href=\"tirade\">tirade</a></b></font>: тирада; хаплива реч"));
    ASSERT_NE(definition, wxString::npos) << page;
    ASSERT_NE(bridge, wxString::npos) << page;
    EXPECT_LT(definition, bridge);
}

}  // namespace
