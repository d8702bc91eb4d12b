// SPDX-License-Identifier: GPL-3.0-or-later
// The layout page for a screen of twice the density: its pictures replaced by the skin's
// pictures of twice the size where there are any ("back.png" by "back@2x.png" beside it). The
// view draws a picture at the size its tag gives, so a large one is drawn pixel for pixel.
#pragma once

#include <wx/string.h>

// Every src="NAME" of the page becomes the file address of NAME@2x.png in dir when that file
// exists, else of NAME in dir, so that the page may be shown from text, without its own
// location. dir ends with a separator.
wxString WithSharpPictures(const wxString& html, const wxString& dir);
