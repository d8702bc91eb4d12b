// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's background picture and the window's outline traced from it, kept in the user's
// cache directory: decoding the PNG and tracing its outline pixel by pixel cost more at every
// start than reading both back.
#pragma once

#include <wx/image.h>
#include <wx/region.h>
#include <wx/string.h>

struct SkinPicture {
    wxImage picture;  // not IsOk when the file cannot be read
    wxRegion shape;   // FrameShape of the picture
    bool fromCache = false;
};

// The picture at pngPath and its outline, read from cacheDir when an entry made from a file of
// the same path, size and modification time is there; otherwise decoded, traced and written
// there (atomically) for the next time. An entry that is damaged or made from another file is
// ignored and written anew; an empty cacheDir, or one that cannot be written, costs only the
// work.
SkinPicture LoadSkinPicture(const wxString& pngPath, const wxString& cacheDir);

// The entry's file for pngPath in cacheDir.
wxString SkinPictureCacheFile(const wxString& pngPath, const wxString& cacheDir);
