// The skin's layout tags ORVINPUT, ORVDISPLAY, ORVSTATUS and SPACE, which every HTML parser of
// the process knows once the library is initialised.
#pragma once

// The tags register themselves through the HTML library's module system; calling this from a
// user of the tags keeps their object file in a static link.
void LinkSkinTags();
