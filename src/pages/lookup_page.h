// SPDX-License-Identifier: GPL-3.0-or-later
// The page of a lookup: the model the lookup layer made, as HTML for the translation display.
#pragma once

#include <wx/string.h>

#include "history_page.h"
#include "lookup/page_model.h"
#include "page_colours.h"
#include "page_composer.h"

// The entry page (each section under its dictionary's name when the model asks for headings,
// the form note first, the bridge's entries under the English definition) or the not-found
// page. Headwords are shown as the dictionary writes them; otherwise one entry's page is the
// one BuildEntryPage makes. The advert text is placed once, in the first entry; so are the speech
// links, when speakerLinks, and the favourite star.
wxString BuildLookupPage(const PageModel& model, const wxString& advert,
                         const PageColours& colours = PageColours(), bool speakerLinks = false,
                         FavouriteStar star = FavouriteStar::None);
// The same with the draw given.
wxString BuildLookupPage(const PageModel& model, const wxString& advert, const PageRandomDraw& draw,
                         const PageColours& colours = PageColours(), bool speakerLinks = false,
                         FavouriteStar star = FavouriteStar::None);
