// SPDX-License-Identifier: GPL-3.0-or-later
// The entry page and the not-found page against the exact HTML they must produce.
#include "pages/page_composer.h"

#include <gtest/gtest.h>
#include <wx/html/htmlpars.h>
#include <wx/init.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <vector>

namespace {

// Starts wxWidgets once for the whole test program and shuts it down after the last test.
class WxEnvironment : public ::testing::Environment {
  public:
    // A fatal failure here keeps googletest from running the tests, which would otherwise work on
    // a library that never started.
    void SetUp() override { ASSERT_TRUE(wxInitialize()); }
    void TearDown() override { wxUninitialize(); }
};

// The variable exists only so that the call runs during static initialisation, before the tests
// start. Googletest takes ownership of the environment and deletes it, so nothing here may.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// Draws from a script, counting them; running out of the script fails the test.
class ScriptedDraws {
  public:
    explicit ScriptedDraws(std::deque<unsigned> values) : values(std::move(values)) {}
    // The function holds a pointer to this object, which therefore has to outlive every page built
    // with it. Copies of the function share the one script and the one count.
    PageRandomDraw Function() {
        return [this] {
            // Counted before the check for an empty script, so a draw beyond the script is still
            // seen in the total.
            ++made;
            if (values.empty()) {
                // ADD_FAILURE rather than an ASSERT, because an ASSERT returns without a value and
                // this lambda must return a number. The 0 lets the page be finished, so the
                // remaining checks still report.
                ADD_FAILURE() << "more draws than scripted";
                return 0u;
            }
            const unsigned v = values.front();
            values.pop_front();
            return v;
        };
    }
    // What is left after a page is built are the draws the composer did not ask for.
    std::deque<unsigned> values;
    int made = 0;
};

// besideHeadword: the pronunciation line and the speech links as the page has them.
wxString EntryHead(const wxString& headword, const char* besideHeadword = "") {
    // Runs from the start of the page to the opening of the table that holds the senses. The
    // headword goes in as it stands, so callers pass the form the page shows: "Go" for the entry
    // "go".
    return U("<html><body text=#000000 link=#0072bc><font face=Tahoma><table cellpadding=0 "
             "cellspacing=0 "
             "border=0><tr><td width=100%><table width=100% border=0 cellspacing=1 "
             "cellpadding=0><tr><td><font size=+1 color=#fe0035 face=\"Lucida Sans "
             "Unicode\"><b>") +
           headword + U("</b></font>") + U(besideHeadword) +
           U("</td></tr><tr><td><space height=1 /></td></tr><tr><td "
             "bgcolor=#eeeeee><space height=1 /></td></tr><tr><td><space height=6 "
             "/></td></tr></table><table width=100% border=0 cellspacing=1 cellpadding=0>");
}

// Closes, in order, the table of senses, the wide cell, the narrow margin cell beside it and the
// outer table that EntryHead opened.
const char EntryTail[] = "</table></td><td width=14></td></table></font></body></html>";

// The number carries its own dot and space, as in "1. ". An unnumbered sense passes an empty
// string and still gets the bold cell, so its text stays in the second column. The spacer row
// belongs to the sense, the last one included.
wxString Sense(const char* number, const char* text) {
    return U("<tr><td valign=top align=right NOWRAP><b>") + U(number) +
           U("</b></td><td width=100%>") + U(text) +
           U("</td></tr><tr><td><space height=12 /></td></tr>");
}

// The empty first cell puts the advert in the column of the senses' text, under no number. It
// brings its own spacer row, so it can stand between two senses or after the last without changing
// the rows around it.
wxString AdvertRow(const char* ad) {
    return U("<tr><td></td><td>") + U(ad) + U("</td></tr><tr><td><space height=12 /></td></tr>");
}

}  // namespace

// Compares whole pages, so a change of a single space in the template fails here and has to be
// made in the helpers above as well.
TEST(EntryPage, MatchesTheTemplate) {
    struct Case {
        const char* name;
        const char* entry;
        const char* advert;
        // The numbers the composer will be given, in the order it asks for them.
        std::deque<unsigned> draws;
        wxString body;  // headword through the last row
        // Kept apart from the length of draws so that a case states outright how often the
        // composer may ask.
        int drawsMade;
    };
    // The rows of the entry most of the draw cases share; a case with the advert in between spells
    // them out instead.
    const wxString three = Sense("1. ", "to go") + Sense("2. ", "to walk") + Sense("3. ", "to run");
    const Case cases[] = {
        {"headword only", "go", "", {}, EntryHead("Go"), 0},
        {"headword only, advert consumed", "go", "AD", {}, EntryHead("Go"), 0},
        {"one sense, advert after it",
         "walk\r\n[wo:k]\r\n1. to go on foot",
         "AD",
         {},
         EntryHead("Walk", "&nbsp;&nbsp;<font face=\"Lucida Sans Unicode\">/wo:k/</font>") +
             Sense("1. ", "to go on foot") + AdvertRow("AD"),
         0},
        {"three senses, no advert, no draw",
         "go\n1. to go\n2. to walk\n3. to run",
         "",
         {},
         EntryHead("Go") + three,
         0},
        {"advert after the first sense on an even draw",
         "go\n1. to go\n2. to walk\n3. to run",
         "AD",
         {4},
         EntryHead("Go") + Sense("1. ", "to go") + AdvertRow("AD") + Sense("2. ", "to walk") +
             Sense("3. ", "to run"),
         1},
        {"advert after the second sense",
         "go\n1. to go\n2. to walk\n3. to run",
         "AD",
         {1, 2},
         EntryHead("Go") + Sense("1. ", "to go") + Sense("2. ", "to walk") + AdvertRow("AD") +
             Sense("3. ", "to run"),
         2},
        {"odd draws leave the advert to the last sense",
         "go\n1. to go\n2. to walk\n3. to run",
         "AD",
         {1, 3},
         EntryHead("Go") + three + AdvertRow("AD"),
         2},
        {"unnumbered sense, continuation lines",
         "word\nto go\n(figuratively) to leave",
         "",
         {},
         EntryHead("Word") + Sense("", "to go<br />(figuratively) to leave"),
         0},
        {"capitals folded", "USA\n1. САЩ", "", {}, EntryHead("Usa") + Sense("1. ", "САЩ"), 0},
        {"first letter raised",
         "d'Artagnan\nД'Артанян",
         "",
         {},
         EntryHead("D'artagnan") + Sense("", "Д'Артанян"),
         0},
        {"dictionary markup kept",
         "bold\n1. <b>удебелен</b> & с&nbsp;наклон",
         "",
         {},
         EntryHead("Bold") + Sense("1. ", "<b>удебелен</b> & с&nbsp;наклон"),
         0},
        {"the pronunciation line and each translation once",
         "house\n[haʊs; hʌʊs; [haʊs]]\n1. същ. къ́ща, къща\n2. гл. подслоня́вам, подслонявам",
         "",
         {},
         EntryHead("House", "&nbsp;&nbsp;<font face=\"Lucida Sans Unicode\">/haʊs/</font>") +
             Sense("1. ", "същ. къ́ща") + Sense("2. ", "гл. подслоня́вам"),
         0},
    };
    // With an advert, each sense but the last asks for one draw, and an even number places the
    // advert there. For three senses, {4} places it after the first. {1, 2} passes the first on 1
    // and stops at the second on 2. {1, 3} passes both, and the last sense takes it without
    // asking, so two draws are made and not three. With no sense at all the advert is dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws(c.draws);
        // A fresh script for each case, so leftovers of one cannot feed the next.
        const wxString page = BuildEntryPage(U(c.entry), U(c.advert), draws.Function());
        EXPECT_EQ(page, c.body + U(EntryTail));
        EXPECT_EQ(draws.made, c.drawsMade);
        // Together with the count this shows that the script was used up exactly, neither short
        // nor over.
        EXPECT_TRUE(draws.values.empty());
    }
}

TEST(EntryPage, SpeakerLinksOnlyWhileSpeechIsOn) {
    // An empty script is enough for both pages: there is no advert, so any draw at all would fail
    // the test.
    ScriptedDraws draws({});
    const wxString with =
        BuildEntryPage("go\n1. to go", wxString(), draws.Function(), PageColours(), true);
    // The links follow the headword inside its own cell, in the place where the pronunciation
    // would stand. Their command: targets are part of the expected text, so renaming a command
    // breaks this test.
    EXPECT_EQ(with, EntryHead("Go",
                              "&nbsp;&nbsp;<a href=\"command:say\">[чуй]</a>&nbsp;<a "
                              "href=\"command:say-selection\">[чуй избраното]</a>") +
                        Sense("1. ", "to go") + U(EntryTail));
    // Passing false must give the same page as leaving the argument out, which the template test
    // relies on.
    EXPECT_EQ(BuildEntryPage("go\n1. to go", wxString(), draws.Function(), PageColours(), false),
              EntryHead("Go") + Sense("1. ", "to go") + U(EntryTail));
}

TEST(EntryPage, WithoutAnAdvertShowsNone) {
    ScriptedDraws draws({});
    // An empty wxString as the advert adds no row, not even an empty one.
    EXPECT_EQ(BuildEntryPage("go\n1. to go", wxString(), draws.Function()),
              EntryHead("Go") + Sense("1. ", "to go") + U(EntryTail));
    // Seeded by the clock: one sense takes the advert after it without a draw.
    EXPECT_EQ(BuildEntryPage("go\n1. to go", "AD"),
              EntryHead("Go") + Sense("1. ", "to go") + AdvertRow("AD") + U(EntryTail));
}

namespace {

// Stops inside the open bold tag; the looked-up text comes next and the test closes the tags after
// it.
const char NotFoundHead[] =
    "<html><body text=#000000 link=#0072bc><font face=Tahoma><table width=100% border=0 "
    "cellspacing=1 cellpadding=0><tr><td><space height=4 /></td></tr><tr><td>Думата <font "
    "color=#fe0035 ><b>";

// Takes the query already percent-encoded and adds nothing to it, so each case states the encoding
// it expects. The row also closes the page.
wxString OutsideRow(const char* query) {
    return U("<tr><td>Не намери каквото търсеше?<br />Опитай в <a "
             "href=\"http://www.eurodict.com/search?q=") +
           U(query) + U("\" >Eurodict</a></td></tr></table></font></body></html>");
}

}  // namespace

TEST(NotFoundPage, MatchesTheTemplate) {
    struct Case {
        const char* name;
        const char* text;
        // The similar words as the dictionary spells them, before the page is built.
        std::vector<const char*> similar;
        const char* sentence;  // the text as shown
        const char* middle;    // from the end of the sentence to the outside row
        const char* query;
        // What the caller's array must hold afterwards: the words are lower-cased in place, so
        // that they match the links on the page entry by entry.
        std::vector<const char*> lowered;
    };
    const Case cases[] = {
        {"no similar words",
         "qwzx",
         {},
         "qwzx",
         "Не бяха намерени и близки до нея думи.<br /></td></tr>",
         "qwzx",
         {}},
        {"similar words lower-cased, one link each, in order",
         "helo",
         {"Hello", "HELP", "hell"},
         "helo",
         "Близки думи са:</td></tr><tr><td><space height=6 /></td></tr>  <tr><td>"
         "<a href=\"hello\">hello</a><br /><a href=\"help\">help</a><br />"
         "<a href=\"hell\">hell</a><br /></td></tr>",
         "helo",
         {"hello", "help", "hell"}},
        {"headwords with a space and a quote stay whole",
         "oneil",
         {"O'Neil", "Ice Cream"},
         "oneil",
         "Близки думи са:</td></tr><tr><td><space height=6 /></td></tr>  <tr><td>"
         "<a href=\"o'neil\">o'neil</a><br /><a href=\"ice cream\">ice cream</a><br />"
         "</td></tr>",
         "oneil",
         {"o'neil", "ice cream"}},
        {"outside text shown as text",
         "a\"b<i>&д",
         {},
         "a&quot;b&lt;i&gt;&amp;д",
         "Не бяха намерени и близки до нея думи.<br /></td></tr>",
         "a%22b%3Ci%3E%26%D0%B4",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the call below changes it.
        wxArrayString similar;
        for (const char* w : c.similar) similar.Add(U(w));
        const wxString page = BuildNotFoundPage(U(c.text), similar);
        // The looked-up text appears twice in different forms. For the last case the sentence has
        // &quot;, &lt;, &gt; and &amp;, while the link has the same characters as %22, %3C, %3E
        // and %26.
        EXPECT_EQ(page, U(NotFoundHead) + U(c.sentence) + U("</b></font> не беше намерена.<br />") +
                            U(c.middle) + OutsideRow(c.query));
        // Ends the test on a difference in size, since the loop below reads both lists by the same
        // index.
        ASSERT_EQ(similar.size(), c.lowered.size());
        for (size_t i = 0; i < similar.size(); ++i) EXPECT_EQ(similar[i], U(c.lowered[i]));
    }
}

// The function turns what would break a query into percent codes, byte by byte in UTF-8: "д" is
// two bytes and becomes %D0%B4. A space becomes %20 and not a plus, and a real plus becomes %2B,
// so the two cannot be confused. The hyphen, underscore, dot and tilde stay as they are.
TEST(OutsideQuery, PercentEncodesTheWholeText) {
    const struct {
        const char* text;
        const char* query;
    } cases[] = {
        {"", ""},
        {"word", "word"},
        {"a-b_c.d~e", "a-b_c.d~e"},
        {"two words", "two%20words"},
        {"say \"hi\"", "say%20%22hi%22"},
        {"a&b=c#d?e+f/g%", "a%26b%3Dc%23d%3Fe%2Bf%2Fg%25"},
        {"дума", "%D0%B4%D1%83%D0%BC%D0%B0"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeQuotes(U(c.text)), U(c.query)) << c.text;
}

namespace {

// Collects what the HTML parser makes of every link: its target as the view will see it.
class LinkCollector : public wxHtmlParser {
  public:
    // Only declared here, because its body creates a LinkHandler and that class comes further
    // down.
    LinkCollector();
    // The base class demands a product and a place for text; this parser has neither, since only
    // the links matter.
    wxObject* GetProduct() override { return nullptr; }
    void AddText(const wxString&) override {}
    // The handler writes into this vector through a reference, so the collector must stay where it
    // is while it parses.
    std::vector<wxString> hrefs;
};

class LinkHandler : public wxHtmlTagHandler {
  public:
    explicit LinkHandler(std::vector<wxString>& hrefs) : hrefs(hrefs) {}
    // The parser looks handlers up by the upper-case tag name, however the page writes it.
    wxString GetSupportedTags() override { return "A"; }
    bool HandleTag(const wxHtmlTag& tag) override {
        // The parser has already turned character references in the value back into characters, so
        // this is the target a click would give.
        hrefs.push_back(tag.GetParam("HREF"));
        // False tells the parser that the inside of the tag was not parsed here, so it goes on
        // into it by itself.
        return false;
    }

  private:
    std::vector<wxString>& hrefs;
};

LinkCollector::LinkCollector() {
    // The parser owns the handler from here on and deletes it in its destructor.
    AddTagHandler(new LinkHandler(hrefs));
}

}  // namespace

// Goes the whole way round: the page escapes each headword, the parser undoes it, and the link
// must be the lower-cased word again. A raw quote in o"neil would end the attribute after the "o",
// which the exact HTML alone would not tell.
TEST(NotFoundPage, HtmlParserGivesBackEveryWholeHeadword) {
    wxArrayString similar;
    for (const char* w : {"Ice Cream", "O\"Neil", "x<y&z", "a>b", "дума"}) similar.Add(U(w));
    const wxString text = U("a \"b\" & <c> д");
    const wxString page = BuildNotFoundPage(text, similar);
    LinkCollector parser;
    parser.Parse(page);
    // The links come in page order, the similar words first and the outside one last. Its query
    // stays percent-encoded, because the parser undoes character references only.
    const std::vector<wxString> expected = {
        U("ice cream"), U("o\"neil"),
        U("x<y&z"),     U("a>b"),
        U("дума"),      U("http://www.eurodict.com/search?q=a%20%22b%22%20%26%20%3Cc%3E%20%D0%B4")};
    EXPECT_EQ(parser.hrefs, expected);
}
