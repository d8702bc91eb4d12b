// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_composer.h"

#include <wx/time.h>

#include <random>

#include "advert_markup.h"
#include "dictionary/entry_parser.h"
#include "dictionary/letters.h"
#include "language/translation.h"
#include "pronunciation_line.h"
#include "stress_duplicates.h"

// Assembles the HTML pages as strings. An entry page runs from PageStart through AppendEntry,
// which parses the entry text and writes a headword table and a row for each sense, to PageEnd. A
// page of several entries can call AppendEntry repeatedly with the same advertPlaced flag, which
// keeps the advert to one place. The not-found and notice pages write their own opening and close,
// and put the text they are given through EscapeHtml.
const wxChar OutsideDictionaryHost[] = wxS("www.eurodict.com");
const wxChar OutsideDictionaryName[] = wxS("Eurodict");
const wxChar SayHeadwordCommand[] = wxS("command:say");
const wxChar SaySelectionCommand[] = wxS("command:say-selection");

namespace {

// "USA" is shown as "Usa", "d'Artagnan" as "D'artagnan".
wxString DisplayHeadword(wxString headword) {
    LowerLetters(headword);
    // The check keeps index 0 valid when the entry yields no headword.
    if (!headword.empty()) headword[0] = ToUpperLetter(headword[0]);
    return headword;
}

}  // namespace

wxString BuildEntryPage(const wxString& entryText, const wxString& advert,
                        const PageColours& colours, bool speakerLinks) {
    // Seeded anew for every page by the local time in seconds.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(wxGetLocalTime()));
    // The lambda holds a reference to the local generator, which is sound because the draw is used
    // only while this call builds the page.
    return BuildEntryPage(
        entryText, advert, [&generator] { return generator(); }, colours, speakerLinks);
}

wxString BuildEntryPage(const wxString& entryText, const wxString& advert,
                        const PageRandomDraw& draw, const PageColours& colours, bool speakerLinks) {
    wxString page;
    page.reserve(8000);
    page << PageStart(colours);
    bool advertPlaced = false;
    AppendEntry(page, entryText, AdvertMarkup(advert), advertPlaced, draw, colours,
                HeadwordStyle::Capitalised, speakerLinks);
    page << PageEnd();
    return page;
}

// The colours are written as unquoted attribute values, so they must hold no space or '>'. The
// form that ParsePageColours accepts meets this.
wxString PageStart(const PageColours& colours) {
    return wxS("<html><body text=") + colours.text + wxS(" link=") + colours.link +
           wxS("><font face=Tahoma>");
}

// Closes, in reverse order, the three elements that PageStart leaves open.
wxString PageEnd() {
    return wxS("</font></body></html>");
}

// Adds one complete outer table to page, so calls can follow one another between PageStart and
// PageEnd. Both advertMarkup and afterHeadword are inserted as they stand: the caller must pass
// finished markup, not plain text.
void AppendEntry(wxString& page, const wxString& entryText, const wxString& advertMarkup,
                 bool& advertPlaced, const PageRandomDraw& draw, const PageColours& colours,
                 HeadwordStyle style, bool speakerLinks, const wxString& afterHeadword) {
    // The record is declared before the parser built on it and so outlives it; everything below
    // reads from the record.
    EntryRecord record;
    EntryParser parser(record);
    parser.ParseEntry(entryText);

    page << wxS("<table cellpadding=0 cellspacing=0 "
                "border=0><tr><td width=100%><table width=100% border=0 cellspacing=1 "
                "cellpadding=0><tr><td><font size=+1 color=")
         << colours.accent << wxS(" face=") << wxS('"') << wxS("Lucida Sans Unicode") << wxS('"')
         << wxS("><b>")
         << (style == HeadwordStyle::Capitalised ? DisplayHeadword(record.headword)
                                                 : record.headword)
         << wxS("</b>") << afterHeadword << wxS("</font>");
    const wxString pronunciation = PronunciationLine(record.transcription);
    if (!pronunciation.empty())
        page << wxS("&nbsp;&nbsp;<font face=\"Lucida Sans Unicode\">") << EscapeHtml(pronunciation)
             << wxS("</font>");
    if (speakerLinks) {
        // TRANSLATORS: the links that speak the headword in English and the selected
        // translation in Bulgarian.
        page << wxS("&nbsp;&nbsp;<a href=\"") << SayHeadwordCommand << wxS("\">") << Tr("[чуй]")
             << wxS("</a>&nbsp;<a href=\"") << SaySelectionCommand << wxS("\">")
             << Tr("[чуй избраното]") << wxS("</a>");
    }
    page << wxS("</td></tr><tr><td><space height=1 /></td></tr><tr><td bgcolor=") << colours.rule
         << wxS("><space height=1 /></td></tr><tr><td><space height=6 "
                "/></td></tr></table><table width=100% border=0 cellspacing=1 cellpadding=0>");

    // The advert comes from outside: shown as text with a few harmless tags.
    bool placed = advertPlaced || advertMarkup.empty();
    // With no senses the loop does not run: an advert still waiting stays unplaced, and
    // advertPlaced stays false so that a later entry can take it.
    const size_t count = record.senseTexts.size();
    for (size_t i = 0; i < count; ++i) {
        // Numbers and texts are paired by index, so senseNumbers needs at least as many elements
        // as senseTexts.
        page << wxS("<tr><td valign=top align=right NOWRAP><b>") << record.senseNumbers[i]
             << wxS("</b></td><td width=100%>") << WithoutStressDuplicates(record.senseTexts[i])
             << wxS("</td></tr>") << wxS("<tr><td><space height=12 /></td></tr>");
        // An even draw places the advert after this sense, and the last sense takes it without a
        // draw. With three senses and draws of 5 and 8, the first is odd and the second even, so
        // the advert follows sense two. For evenly spread draws the chances are 1/2, 1/4 and 1/4.
        if (!placed && (i + 1 == count || draw() % 2 == 0)) {
            page << wxS("<tr><td></td><td>") << advertMarkup
                 << wxS("</td></tr><tr><td><space height=12 /></td></tr>");
            placed = true;
        }
    }
    // Empty markup counted as placed above, so the flag comes back true in that case too.
    advertPlaced = placed;
    page << wxS("</table></td><td width=14></td></table>");
}

wxString BuildNotFoundPage(const wxString& text, wxArrayString& similar,
                           const PageColours& colours) {
    wxString page;
    page.reserve(4000);
    // The looked-up text reaches Format as an argument and not as part of the format string, so a
    // '%' in it is shown literally.
    page << wxS("<html><body text=") << colours.text << wxS(" link=") << colours.link
         << wxS("><font face=Tahoma><table width=100% "
                "border=0 cellspacing=1 cellpadding=0>")
         << wxS("<tr><td><space height=4 /></td></tr><tr><td>")
         // The text comes from the clipboard, another program or the command line: shown as
         // text, never as markup.
         << wxString::Format(Tr("Думата %s не беше намерена."),
                             wxS("<font color=") + colours.accent + wxS(" ><b>") +
                                 EscapeHtml(text) + wxS("</b></font>"))
         << wxS("<br />");
    if (!similar.empty()) {
        page << Tr("Близки думи са:")
             << wxS("</td></tr><tr><td><space height=6 /></td></tr>  <tr><td>");
        // The loop takes references, so the caller's array is changed and matches the lower-case
        // words that the links carry.
        for (wxString& word : similar) {
            LowerLetters(word);
            // Quoted and escaped, so a headword with a space or a quote comes back whole from
            // the HTML view's link handler.
            const wxString escaped = EscapeHtml(word);
            page << wxS("<a href=\"") << escaped << wxS("\">") << escaped << wxS("</a>")
                 << wxS("<br />");
        }
    } else {
        page << Tr("Не бяха намерени и близки до нея думи.") << wxS("<br />");
    }
    page << wxS("</td></tr>");
    wxString link;
    link << wxS("<a href=") << wxS('"') << wxS("http://") << OutsideDictionaryHost
         << wxS("/search?q=") << EscapeQuotes(text) << wxS('"') << wxS(" >")
         << OutsideDictionaryName << wxS("</a>");
    // The link holds percent escapes such as "%20"; as an argument of Format they are left alone,
    // whereas in the format string they would be read as conversions.
    page << wxS("<tr><td>") << Tr("Не намери каквото търсеше?") << wxS("<br />")
         << wxString::Format(Tr("Опитай в %s"), link)
         << wxS("</td></tr></table></font></body></html>");
    return page;
}

wxString BuildNoticePage(const wxString& text, const PageColours& colours) {
    wxString page;
    page << wxS("<html><body text=") << colours.text << wxS(" link=") << colours.link
         << wxS("><font face=Tahoma><table width=100% border=0 cellspacing=1 cellpadding=0>")
         << wxS("<tr><td><space height=4 /></td></tr><tr><td>") << EscapeHtml(text)
         << wxS("</td></tr></table></font></body></html>");
    return page;
}

// Works on UTF-8 bytes, not characters: letters, digits and "-_.~" stay, and every other byte
// becomes '%' and two hex digits. A space becomes "%20", and "é", bytes C3 A9, becomes "%C3%A9".
wxString EscapeQuotes(const wxString& text) {
    static const char hex[] = "0123456789ABCDEF";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    wxString encoded;
    // Three characters for each byte is the worst case, so the string need not grow in the loop.
    encoded.reserve(utf8.length() * 3);
    for (size_t i = 0; i < utf8.length(); ++i) {
        // The cast to unsigned matters where char is signed: a byte from 0x80 up would be
        // negative, and the shift below would give an index outside the hex table.
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved) {
            encoded += static_cast<wxChar>(c);
        } else {
            encoded += wxS('%');
            // The high half comes first: for 0xC3 the shift gives 12, 'C', and the mask on the
            // next line gives 3, '3'.
            encoded += static_cast<wxChar>(hex[c >> 4]);
            encoded += static_cast<wxChar>(hex[c & 0x0F]);
        }
    }
    return encoded;
}

// An apostrophe passes unchanged, so an attribute that holds the result must be delimited by
// double quotes.
void AppendEscapedHtml(wxString& out, wxUniChar c) {
    switch (c.GetValue()) {
        case '&':
            out += wxS("&amp;");
            break;
        case '<':
            out += wxS("&lt;");
            break;
        case '>':
            out += wxS("&gt;");
            break;
        case '"':
            out += wxS("&quot;");
            break;
        default:
            out += c;
    }
}

// Each source character is handled once, so the '&' of a new entity is not escaped again. Text
// that already holds "&lt;" becomes "&amp;lt;" and is displayed as typed; escaping twice would
// therefore show the entities.
wxString EscapeHtml(const wxString& text) {
    wxString escaped;
    escaped.reserve(text.length() + 16);
    for (wxUniChar c : text) AppendEscapedHtml(escaped, c);
    return escaped;
}
