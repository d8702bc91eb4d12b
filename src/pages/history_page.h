// SPDX-License-Identifier: GPL-3.0-or-later
// The page of kept words: favourites, then history, newest first, each a link to its entry with
// a link that removes it; and the star beside the headword of an entry page. The page's own
// actions are links under kHistoryAddress, which the display serves.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

#include "history/history_store.h"
#include "page_colours.h"

// The address of the page itself; its actions are this followed by the action's name.
extern const char kHistoryAddress[];

enum class HistoryAction {
    None,
    ShowPage,
    ToggleStar,
    RemoveHistory,
    RemoveFavourite,
    Export,
    ExportAll
};

struct HistoryLink {
    HistoryAction action = HistoryAction::None;
    std::int64_t id = 0;  // the row, for the two removals
};

// What a link target under kHistoryAddress asks for; None for anything else.
HistoryLink ParseHistoryLink(const wxString& target);
wxString HistoryLinkTarget(HistoryAction action, std::int64_t id = 0);

// The newest words of history the page lists: the view lays a page out whole, about a quarter
// of a millisecond a line, and the page is to open at once; the rest are in the export.
constexpr std::size_t kHistoryPageWords = 150;

// notice, when given, is shown at the top (the result of an export). historySize is how many
// words history keeps in all; when it is more than the page lists, the page says so.
wxString BuildHistoryPage(const std::vector<HistoryItem>& favourites,
                          const std::vector<HistoryItem>& history, const wxString& notice,
                          const PageColours& colours = PageColours(), std::size_t historySize = 0);

// The star an entry page shows after its headword: none, or a link that marks the word (hollow)
// or unmarks it (filled).
enum class FavouriteStar { None, Unmarked, Marked };
// The star's markup, to stand right after the headword; empty for None.
wxString FavouriteStarMarkup(FavouriteStar star);
