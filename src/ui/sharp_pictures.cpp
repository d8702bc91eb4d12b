// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharp_pictures.h"

#include <wx/filefn.h>
#include <wx/filesys.h>

#include "skin/skin.h"

// Copies the page in one pass: each round appends the text up to and including the opening quote,
// then the picture's address, and resumes at the closing quote, which the next copy carries along.
// An unclosed quote ends the loop, and the final copy keeps that tail unchanged.
wxString WithSharpPictures(const wxString& html, const wxString& dir) {
    const wxString marker = "src=\"";
    wxString out;
    size_t from = 0;
    for (size_t at = html.find(marker); at != wxString::npos; at = html.find(marker, from)) {
        const size_t start = at + marker.length();
        const size_t end = html.find('"', start);
        if (end == wxString::npos) break;
        const wxString name = html.Mid(start, end - start);
        out += html.Mid(from, start - from);
        // Only plain names of files beside the page; anything else is left as it stands.
        wxString path;
        if (IsPlainSkinFileName(name)) {
            const wxString sharp = name.BeforeLast('.') + "@2x." + name.AfterLast('.');
            // A name without a dot has no extension to put "@2x" before, so it goes straight to
            // the ordinary file.
            path = name.Contains(".") && wxFileExists(dir + sharp) ? dir + sharp : dir + name;
        }
        out += path.empty() ? name : wxFileSystem::FileNameToURL(path);
        from = end;
    }
    out += html.Mid(from);
    return out;
}
