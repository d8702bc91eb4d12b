// SPDX-License-Identifier: GPL-3.0-or-later
// The page of a Bulgarian word looked up Bulgarian→English: the English words whose senses hold
// it, each a link to its entry, with that sense beside it.
#pragma once

#include <wx/string.h>

#include "dictionary/dictionary.h"
#include "page_colours.h"

// text is what the reader gave; when the answer's key differs (a base form), the page says
// "text → key" above the list.
wxString BuildBulgarianPage(const wxString& text, const BulgarianAnswer& answer,
                            const PageColours& colours = PageColours());
