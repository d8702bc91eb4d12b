// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's layout tags ORVINPUT, ORVDISPLAY, ORVSTATUS and SPACE, which every HTML parser of
// the process knows once the library is initialised. The three that place windows act only in
// a view that accepts layout tags (HtmlView::AcceptLayoutTags), the frame's layout view; SPACE,
// which the program's own pages use for their gaps, acts everywhere, within a bounded size.
#pragma once

// The tags register themselves through the HTML library's module system; calling this from a
// user of the tags keeps their object file in a static link.
void LinkSkinTags();
