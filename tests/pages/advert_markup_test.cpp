// SPDX-License-Identifier: GPL-3.0-or-later
// The advert as it reaches the entry page: outside text with only a few harmless tags kept.
#include "pages/advert_markup.h"

#include <gtest/gtest.h>

#include "pages/page_composer.h"

namespace {

// Checks that AdvertMarkup turns outside text into markup in which only b, i, br and http or https
// links survive as tags, and that BuildEntryPage gives its advert the same treatment. The table
// cases compare whole strings, so the spelling of each kept tag counts as well as its presence.
// Cyrillic literals pass through U, which reads them as UTF-8 whatever the locale, and Repeat
// builds the oversized adverts.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

wxString Repeat(const wxString& part, size_t times) {
    wxString out;
    for (size_t i = 0; i < times; ++i) out += part;
    return out;
}

// Kept tags come out in one spelling, in lower case, with quoted addresses and br written as "<br
// />". In the nesting case the second <b> is text because a b is already open; after x the first
// </i> closes the i, the second meets b as the innermost tag and stays text, </b> closes the b,
// and the last </b> has nothing left to close.
TEST(AdvertMarkup, KeepsOnlyTheHarmlessTags) {
    const struct {
        const char* name;
        const char* advert;
        const char* markup;
    } cases[] = {
        {"plain text", "Купи речник!", "Купи речник!"},
        {"bold, italic, line break", "<b>Нов</b> <I>речник</I><br>ред<BR/>ред<br />",
         "<b>Нов</b> <i>речник</i><br />ред<br />ред<br />"},
        {"web link kept, quoted afresh",
         "<a href=http://example.com/a?x=1&y=2>виж</a> <A HREF='HTTPS://example.com/A'>s</A>",
         "<a href=\"http://example.com/a?x=1&amp;y=2\">виж</a> <a "
         "href=\"https://example.com/A\">s</a>"},
        {"skin tags are text",
         "<ORVINPUT width=150><orvdisplay><orvstatus><space width=9999 height=9999 />",
         "&lt;ORVINPUT width=150&gt;&lt;orvdisplay&gt;&lt;orvstatus&gt;&lt;space width=9999 "
         "height=9999 /&gt;"},
        {"command and page links are text",
         "<a href=\"command:exit\">x</a><a href=page:about.htm>y</a>",
         "&lt;a href=&quot;command:exit&quot;&gt;x&lt;/a&gt;&lt;a "
         "href=page:about.htm&gt;y&lt;/a&gt;"},
        {"links with other schemes, attributes or odd addresses are text",
         "<a href=\"javascript:x\">1</a><a target=_blank href=http://e.com>2</a>"
         "<a href=\"http://e.com/\"onclick\">3</a><a href=http://>4</a>",
         "&lt;a href=&quot;javascript:x&quot;&gt;1&lt;/a&gt;&lt;a target=_blank "
         "href=http://e.com&gt;2&lt;/a&gt;&lt;a href=&quot;http://e.com/&quot;onclick&quot;&gt;3"
         "&lt;/a&gt;&lt;a href=http://&gt;4&lt;/a&gt;"},
        {"other tags and attributes are text",
         "<table><tr><td>x</td></tr></table><b class=x>y</b><img src=a.png><font size=99>",
         "&lt;table&gt;&lt;tr&gt;&lt;td&gt;x&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;b "
         "class=x&gt;y&lt;/b&gt;&lt;img src=a.png&gt;&lt;font size=99&gt;"},
        {"entities and quotes are text", "a &amp; b \"c\" > d &#60;b&#62;",
         "a &amp;amp; b &quot;c&quot; &gt; d &amp;#60;b&amp;#62;"},
        {"no nesting of the same tag", "<b><b><i><i>x</i></i></b></b>",
         "<b>&lt;b&gt;<i>&lt;i&gt;x</i>&lt;/i&gt;</b>&lt;/b&gt;"},
        {"an end tag closes only the innermost tag", "<b><i>x</b>y</i>z",
         "<b><i>x&lt;/b&gt;y</i>z</b>"},
        {"open tags closed at the end", "<a href=http://e.com><b><i>x",
         "<a href=\"http://e.com\"><b><i>x</i></b></a>"},
        {"stray end tags and unfinished tags are text", "</b></a>x<b",
         "&lt;/b&gt;&lt;/a&gt;x&lt;b"},
        {"control characters dropped, line ends kept", "a\x01\x1b[0mb\tc\r\nd", "a[0mb\tc\r\nd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AdvertMarkup(U(c.advert)), U(c.markup));
    }
}

TEST(AdvertMarkup, DeepNestingAndHugeAdvertsStaySmallAndFlat) {
    const struct {
        const char* name;
        wxString advert;
    } cases[] = {
        {"200,000 nested b", Repeat("<b>", 200000) + "x" + Repeat("</b>", 200000)},
        {"20,000 nested tables", Repeat("<table><tr><td>", 20000) + "x"},
        {"long text", Repeat(U("реклама "), 100000)},
        {"long link", "<a href=http://e.com/" + Repeat("x", 10000) + ">link</a>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString markup = AdvertMarkup(c.advert);
        // The longest escape, &quot;, has six characters, so a kept character grows at most
        // sixfold. Closing a, b and i at the end takes 12 more, which fits in the 16.
        EXPECT_LE(markup.length(), 6 * kAdvertMaxLength + 16);
        // Escaped brackets read &lt; and are not counted. No advert in this table holds a br,
        // which would add to the count without being an open tag.
        EXPECT_LE(markup.Freq('<'), 6u);  // at most three tags open, three closed
    }
    // The long link is text, not a link.
    EXPECT_FALSE(AdvertMarkup("<a href=http://e.com/" + Repeat("x", 600) + ">").Contains("<a"));
    // The cut is exact and leaves no mark: the five extra letters vanish and nothing is put in
    // their place.
    EXPECT_EQ(AdvertMarkup(Repeat("x", kAdvertMaxLength + 5)), Repeat("x", kAdvertMaxLength));
}

TEST(AdvertMarkup, EntryPageShowsTheAdvertAsText) {
    const wxString page =
        BuildEntryPage("go\n1. to go", "<orvinput><a href=command:exit>q</a>", [] { return 0u; });
    // The draw is fixed at 0, so the page does not depend on chance.
    EXPECT_TRUE(page.Contains("&lt;orvinput&gt;&lt;a href=command:exit&gt;q&lt;/a&gt;"));
    EXPECT_FALSE(page.Lower().Contains("<orvinput"));
    // The escaped link ends in &gt;, so this text can appear only if a raw bracket got through.
    EXPECT_FALSE(page.Contains("command:exit>"));
}

}  // namespace
