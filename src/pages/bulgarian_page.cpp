// SPDX-License-Identifier: GPL-3.0-or-later
#include "bulgarian_page.h"

#include "dictionary/bulgarian_words.h"
#include "page_composer.h"

// An answer without hits still gives a whole page: the heading stands above an empty table.
wxString BuildBulgarianPage(const wxString& text, const BulgarianAnswer& answer,
                            const PageColours& colours) {
    wxString page;
    // A starting size, not a limit: ten hits reserve 2000 + 200 * 10 = 4000 characters.
    page.reserve(2000 + 200 * answer.hits.size());
    page << wxS("<html><body text=") << colours.text << wxS(" link=") << colours.link
         << wxS("><font face=Tahoma>");
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The key is worked out here from the reader's text, so that it can be compared with the one
    // the answer was found under.
    const wxString ownKey =
        wxString::FromUTF8(BulgarianKey(std::string(utf8.data(), utf8.length())).c_str());
    // Equal keys, or an answer without one, leave this line out, as there is no step from one form
    // to another to tell.
    if (!answer.key.empty() && answer.key != ownKey)
        page << wxS("<font size=-1 color=#808080>") << EscapeHtml(ownKey) << wxS(" → ")
             << EscapeHtml(answer.key) << wxS("</font><br>");
    // Without a key in the answer the heading falls back to the text's own key.
    page << wxS("<font size=+1 color=") << colours.accent << wxS("><b>")
         << EscapeHtml(answer.key.empty() ? ownKey : answer.key)
         << wxS("</b></font><table width=100% border=0 cellspacing=1 cellpadding=0><tr><td "
                "bgcolor=")
         << colours.rule << wxS("><space height=1 /></td></tr></table>")
         << wxS("<table width=100% border=0 cellspacing=1 cellpadding=2>");
    for (const BulgarianAnswer::Hit& hit : answer.hits) {
        // The sense is the dictionary's own text, shown as the entry page shows it.
        page << wxS("<tr><td valign=top NOWRAP><a href=\"") << EscapeHtml(hit.headword)
             << wxS("\"><b>") << EscapeHtml(hit.headword) << wxS("</b></a></td><td width=100%>")
             << hit.sense << wxS("</td></tr>");
    }
    page << wxS("</table></font></body></html>");
    return page;
}
