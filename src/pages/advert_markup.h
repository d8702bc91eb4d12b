// SPDX-License-Identifier: GPL-3.0-or-later
// The advert comes from outside the program (the online service or a local advert program), so
// it is text, not markup: everything in it is shown as written except a few harmless tags.
#pragma once

#include <wx/string.h>

// Characters of advert text kept; the rest is dropped. An advert is a line or two.
constexpr size_t kAdvertMaxLength = 2000;
// Longest web address kept as a link; a longer one is shown as text.
constexpr size_t kAdvertMaxLinkLength = 512;

// The advert text as HTML for the entry page. <b>, <i>, <br> and <a href="http(s)://..."> (each
// with its end tag) stay as markup; every other '<', '&', '>' and '"' is escaped, so no skin
// tag, "command:" or "page:" link, attribute or nesting comes from outside. Each of b, i and a is
// open at most once at a time, an end tag closes only the innermost open tag, and whatever is
// still open at the end is closed, so the markup is balanced and at most three levels deep.
// Control characters other than tab and line ends are dropped.
wxString AdvertMarkup(const wxString& text);
