// SPDX-License-Identifier: GPL-3.0-or-later
// The page of kept words and its links, the entry page's star, and the export cards made from a
// fixture dictionary.
#include "pages/history_page.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary.h"
#include "dictionary_files.h"
#include "lookup/lookup.h"
#include "pages/export_cards.h"
#include "pages/lookup_page.h"
#include "temp_dir.h"

namespace {

// Checks the links, pages and export cards made from kept words. Link targets are written by
// HistoryLinkTarget and read back by ParseHistoryLink; the ids given to Item come back in the
// removal links of BuildHistoryPage, and the star link appears on pages from BuildLookupPage. The
// card test runs a real Lookup over a small dictionary written to a temporary directory.
HistoryItem Item(std::int64_t id, const std::string& word, const std::string& headword = "") {
    return HistoryItem{id, HistoryRecord{word, headword, "en_bg", "", 1}};
}

TEST(HistoryLinks, TargetsReadBackAndNothingElseIsOne) {
    const struct {
        HistoryAction action;
        // Actions that concern no single row carry 0. The id 9000000000 does not fit in 32 bits,
        // so narrowing it while writing or reading the target would break the round trip.
        std::int64_t id;
    } made[] = {
        {HistoryAction::ShowPage, 0},       {HistoryAction::ToggleStar, 0},
        {HistoryAction::RemoveHistory, 17}, {HistoryAction::RemoveFavourite, 9000000000},
        {HistoryAction::Export, 0},         {HistoryAction::ExportAll, 0},
    };
    for (const auto& m : made) {
        const HistoryLink link = ParseHistoryLink(HistoryLinkTarget(m.action, m.id));
        EXPECT_EQ(link.action, m.action) << HistoryLinkTarget(m.action, m.id);
        EXPECT_EQ(link.id, m.id);
    }
    // A removal needs a positive number after its last colon, so an empty, non-numeric, negative
    // or zero id gives None. Near misses such as "history:stars" and "history:export-al" catch a
    // parser that compares only the start of the target.
    for (const char* target :
         {"history", "history:remove:", "history:remove:x", "history:remove:-3", "history:remove:0",
          "history:stars", "history:unmark", "page:history:", "hello", "history:export-al"})
        EXPECT_EQ(ParseHistoryLink(target).action, HistoryAction::None) << target;
}

TEST(HistoryPage, ListsFavouritesThenHistoryInTheOrderGivenWithTheirRemovals) {
    const wxString page =
        BuildHistoryPage({Item(3, "star")}, {Item(8, "newer"), Item(5, "older", "old")}, "");
    // The export-all link stands between the two lists, so its position shows which list a word is
    // in.
    const size_t star = page.find("href=\"star\""), newer = page.find("href=\"newer\""),
                 older = page.find("href=\"older\""), all = page.find("history:export-all");
    ASSERT_NE(star, wxString::npos);
    // npos is the largest size_t, so without this check a missing "older" would still pass the
    // comparison with "newer" below.
    ASSERT_NE(older, wxString::npos);
    EXPECT_LT(star, all);
    EXPECT_LT(all, newer);
    EXPECT_LT(newer, older);
    // Each removal names its own list and row.
    EXPECT_NE(page.find("href=\"history:unmark:3\""), wxString::npos);
    EXPECT_NE(page.find("href=\"history:remove:8\""), wxString::npos);
    EXPECT_NE(page.find("href=\"history:remove:5\""), wxString::npos);
    // The headword that answered, when it differs from the word.
    EXPECT_NE(page.find("→ old"), wxString::npos);
}

TEST(HistoryPage, SaysHowManyOlderWordsItLeavesOut) {
    const std::vector<HistoryItem> shown = {Item(2, "newer"), Item(1, "older")};
    // Ten words in total less the two shown leaves 8. The spaces around the digit keep it from
    // matching inside a longer number or a colour value.
    EXPECT_NE(BuildHistoryPage({}, shown, "", PageColours(), 10).find(" 8 "), wxString::npos);
    EXPECT_EQ(BuildHistoryPage({}, shown, "", PageColours(), 2).find(" 8 "), wxString::npos);
}

TEST(HistoryPage, WordsAndTheNoticeAreShownAsText) {
    const wxString page = BuildHistoryPage({}, {Item(1, "a\"><script>b")}, "<i>written</i> & done");
    EXPECT_EQ(page.find("<script>"), wxString::npos) << page;
    // The quote in the word must be escaped too, or it would end the href early and let the rest
    // of the word into the tag.
    EXPECT_NE(page.find("href=\"a&quot;&gt;&lt;script&gt;b\""), wxString::npos) << page;
    EXPECT_NE(page.find("&lt;i&gt;written&lt;/i&gt; &amp; done"), wxString::npos) << page;
}

TEST(FavouriteStar, StandsAfterTheHeadwordAndShowsTheMark) {
    const PageRandomDraw even = [] { return 0u; };
    PageModel model;
    model.address = model.text = "house";
    model.kind = PageKind::Found;
    // Two entries in one section, with headwords differing only in case, give the star a second
    // place where it could wrongly appear.
    model.sections.push_back(PageSection{
        "FreeDict",
        "en-bg",
        {wxString::FromUTF8("house\r\n1. къща"), wxString::FromUTF8("House\r\n1. камара")},
        ""});
    const wxString star = wxString::FromUTF8(" <a href=\"history:star\">★</a>");
    const wxString plain = BuildLookupPage(model, "", even);
    const wxString marked =
        BuildLookupPage(model, "", even, PageColours(), false, FavouriteStar::Marked);
    // After the first headword only, and nothing else changed.
    EXPECT_NE(marked.find("<b>house</b>" + star + "</font>"), wxString::npos) << marked;
    wxString unstarred = marked;
    // Replace returns the number of replacements, so 1 proves there is a single star. With it
    // taken out, the page must equal the one built without a star, which shows that nothing else
    // moved.
    EXPECT_EQ(unstarred.Replace(star, ""), 1u);
    EXPECT_EQ(unstarred, plain);
    EXPECT_EQ(plain.find("history:star"), wxString::npos);
    EXPECT_NE(BuildLookupPage(model, "", even, PageColours(), false, FavouriteStar::Unmarked)
                  .find(wxString::FromUTF8(">☆</a>")),
              wxString::npos);

    // A page for a word that was not found has no headword to mark, so it carries no star even
    // when Marked is passed.
    model.kind = PageKind::NotFound;
    model.sections.clear();
    EXPECT_EQ(BuildLookupPage(model, "", even, PageColours(), false, FavouriteStar::Marked)
                  .find("history:star"),
              wxString::npos);
}

TEST(ExportCards, FrontAndBackComeFromTheEntryOfTheHeadword) {
    // Declared first, so it is destroyed last, after the lookup that was built from files under
    // its path.
    TempDir dir;
    // The lines are UTF-8 in this file: read as such whatever the locale.
    const auto entry = [](std::initializer_list<const char*> lines) {
        EntryLines out;
        for (const char* line : lines) out.push_back(wxString::FromUTF8(line));
        return out;
    };
    Dictionary dictionary(WriteDictionary(
        dir.Path(), {entry({"a", "[ei]", "1. неопределителен член", "2. един"}),
                     entry({"ice cream", "сладолед"}),
                     entry({"take", "[teik]", "1. вземам", "продължение", "2. водя"})}));
    ASSERT_TRUE(dictionary.IsOpen());
    // The dictionary is moved into the lookup, so IsOpen has to be checked before this line.
    Lookup lookup(std::move(dictionary));
    // "taking" was answered by "take", so its card is made from the headword's entry. The last
    // item has no headword, and its card falls back on the word itself.
    std::vector<HistoryItem> items = {Item(1, "ice cream", "ice cream"), Item(2, "a", "a"),
                                      Item(3, "taking", "take"), Item(4, "qwzx")};
    items[2].record.sentence = "She is taking it.";
    const std::vector<ExportCard> cards = MakeExportCards(items, lookup);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].front, "ice cream");
    EXPECT_EQ(cards[0].back, "сладолед");
    EXPECT_EQ(cards[1].front, "a [ei]");
    // The bracketed second line joins the headword on the front, and the remaining lines form the
    // back, joined by line feeds. "ice cream" has no such line, so its front is the headword
    // alone.
    EXPECT_EQ(cards[1].back, "1. неопределителен член\n2. един");
    EXPECT_EQ(cards[2].front, "take [teik]");
    EXPECT_EQ(cards[2].back, "1. вземам\nпродължение\n2. водя");
    EXPECT_EQ(cards[2].sentence, "She is taking it.");
    // A word the dictionary does not have is a card of its own, with nothing on the back.
    EXPECT_EQ(cards[3].front, "qwzx");
    EXPECT_EQ(cards[3].back, "");
}

}  // namespace
