// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_page.h"

#include "language/translation.h"
#include "page_composer.h"

// The start of each target, for building and for parsing alike, so that a link made here is
// recognised when it comes back.
const char kHistoryAddress[] = "history:";

namespace {

struct ActionName {
    HistoryAction action;
    const char* name;
    // When true, the name is followed by a row id, which is why those names end in a colon.
    bool takesId;
};

// Read in both directions, by ParseHistoryLink and HistoryLinkTarget, so a new action needs one
// row here. None has no row. ShowPage has an empty name, so the bare address asks for the page.
const ActionName kActions[] = {
    {HistoryAction::ShowPage, "", false},
    {HistoryAction::ToggleStar, "star", false},
    {HistoryAction::RemoveHistory, "remove:", true},
    {HistoryAction::RemoveFavourite, "unmark:", true},
    {HistoryAction::Export, "export", false},
    {HistoryAction::ExportAll, "export-all", false},
};

wxString FromUtf8(const std::string& text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// Writes one line an item: the word as a link to its entry, its headword when that tells something
// more, and the removal link. The action in remove must be one that takes an id, because of how
// its target is cut below.
void AppendItems(wxString& page, const std::vector<HistoryItem>& items, HistoryAction remove,
                 const PageColours& colours) {
    // Made once for the list: a long history is thousands of lines.
    const wxString removeLabel = wxS("\"><font size=-1>[") + Tr("махни") + wxS("]</font></a><br>");
    const wxString removeTarget = wxS(" &nbsp;<a href=\"") + HistoryLinkTarget(remove, 0);
    // The target is built with id 0 and its last character, that "0", is cut off:
    // "history:remove:0" becomes "history:remove:", and each line then adds its own id.
    const wxString removeStart = removeTarget.Left(removeTarget.length() - 1);
    const wxString headwordStart = wxS(" <font color=") + colours.accent + wxS(">→ ");
    for (const HistoryItem& item : items) {
        const wxString word = EscapeHtml(FromUtf8(item.record.word));
        page << wxS("<a href=\"") << word << wxS("\">") << word << wxS("</a>");
        // The stored bytes are compared first, so that equal words cost no conversion.
        if (!item.record.headword.empty() && item.record.headword != item.record.word) {
            const wxString headword = FromUtf8(item.record.headword);
            // A headword that differs only in case, as "Look" from "look", gets no arrow.
            if (headword.CmpNoCase(FromUtf8(item.record.word)) != 0)
                page << headwordStart << EscapeHtml(headword) << wxS("</font>");
        }
        page << removeStart << static_cast<long long>(item.id) << removeLabel;
    }
}

}  // namespace

// Tries the rows in turn; a target that fits none of them gives a default HistoryLink, whose
// action is None.
HistoryLink ParseHistoryLink(const wxString& target) {
    if (!target.StartsWith(kHistoryAddress)) return {};
    const wxString rest = target.Mid(wxStrlen(kHistoryAddress));
    for (const ActionName& a : kActions) {
        if (!a.takesId) {
            // The whole rest must match, so "export" does not also catch "export-all".
            if (rest == a.name) return {a.action, 0};
            continue;
        }
        wxString number;
        long long id = 0;
        // StartsWith leaves what follows the name in number, and ToLongLong accepts it only if all
        // of it is a number that fits. "history:remove:42" gives id 42; "remove:" with nothing,
        // "0", "-3" or "4x" after it is refused.
        if (rest.StartsWith(a.name, &number) && !number.empty() && number.ToLongLong(&id) && id > 0)
            return {a.action, id};
    }
    return {};
}

// The reverse of ParseHistoryLink: RemoveFavourite with 7 gives "history:unmark:7". The id is
// ignored for an action that takes none, and an action without a row gives an empty string.
wxString HistoryLinkTarget(HistoryAction action, std::int64_t id) {
    for (const ActionName& a : kActions)
        if (a.action == action)
            return kHistoryAddress + wxString(a.name) +
                   (a.takesId ? wxString::Format("%lld", static_cast<long long>(id)) : wxString());
    return wxString();
}

wxString BuildHistoryPage(const std::vector<HistoryItem>& favourites,
                          const std::vector<HistoryItem>& history, const wxString& notice,
                          const PageColours& colours, std::size_t historySize) {
    wxString page;
    // About 60 characters a word; reserved once, so that a long history is not copied again
    // and again while it grows.
    page.reserve(1000 + 80 * (favourites.size() + history.size()));
    page << wxS("<html><body text=") << colours.text << wxS(" link=") << colours.link
         << wxS("><font face=Tahoma>");
    if (!notice.empty()) page << wxS("<i>") << EscapeHtml(notice) << wxS("</i><br><br>");
    page << wxS("<font size=+1 color=") << colours.accent << wxS("><b>") << Tr("Любими думи")
         << wxS("</b></font> &nbsp;<a href=\"") << HistoryLinkTarget(HistoryAction::Export)
         << wxS("\">") << Tr("Износ за Anki") << wxS("</a><br>");
    if (favourites.empty())
        page << wxS("<font size=-1>") << Tr("Няма отбелязани думи: Ctrl+D или ☆ до думата.")
             << wxS("</font><br>");
    AppendItems(page, favourites, HistoryAction::RemoveFavourite, colours);
    page << wxS("<br><font size=+1 color=") << colours.accent << wxS("><b>") << Tr("История")
         << wxS("</b></font> &nbsp;<a href=\"") << HistoryLinkTarget(HistoryAction::ExportAll)
         << wxS("\">") << Tr("Износ на цялата история") << wxS("</a><br>");
    if (history.empty())
        page << wxS("<font size=-1>") << Tr("Историята е празна.") << wxS("</font><br>");
    AppendItems(page, history, HistoryAction::RemoveHistory, colours);
    // With 400 words kept and 150 listed the line says 250. The test also keeps the unsigned
    // subtraction from wrapping, and the default historySize of 0 shows no line.
    if (historySize > history.size())
        page << wxS("<br><font size=-1>")
             << wxString::Format(Tr("и още %zu по-стари думи: в износа на цялата история"),
                                 historySize - history.size())
             << wxS("</font>");
    page << wxS("</font></body></html>");
    return page;
}

// Both stars carry the same toggle link; only the sign differs, so the link itself does not say
// whether the word will be marked or unmarked.
wxString FavouriteStarMarkup(FavouriteStar star) {
    if (star == FavouriteStar::None) return wxString();
    return wxS(" <a href=\"") + HistoryLinkTarget(HistoryAction::ToggleStar) + wxS("\">") +
           (star == FavouriteStar::Marked ? wxS("★") : wxS("☆")) + wxS("</a>");
}
