// SPDX-License-Identifier: GPL-3.0-or-later
// How deep the elements of an HTML page nest, measured before the toolkit's parser, which
// descends into each nested element on the stack of the calling (GUI) thread.
#pragma once

#include <wx/string.h>

// Far deeper than any page of a skin or of the program.
constexpr int kMaxPageNesting = 256;

// Whether no element lies more than maxDepth elements deep. Elements without content (br, img
// and the like) and self-closed ones open nothing; an end tag closes the innermost open element
// of its name together with any left open inside it, and is ignored when none is open, as the
// parser pairs them. Comments and declarations are skipped.
bool PageNestingWithin(const wxString& html, int maxDepth = kMaxPageNesting);
