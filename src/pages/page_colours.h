// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the pages the program builds, given by the skin in its "colours.conf" so that a
// dark skin gets light text. Lines "name=#rrggbb"; names not given keep the light skin's colour.
#pragma once

#include <wx/string.h>

struct PageColours {
    wxString text = "#000000";
    wxString link = "#0072bc";
    // The headword and a highlighted phrase.
    wxString accent = "#fe0035";
    // The line under the headword.
    wxString rule = "#eeeeee";
    // The status strip.
    wxString quiet = "#5f5f5f";
};

// The colours in the file's text: "text", "link", "accent", "rule" and "quiet", each "#rrggbb".
// Anything else (a bad value, an unknown name, a comment starting with '#') is passed over.
PageColours ParsePageColours(const wxString& text);
