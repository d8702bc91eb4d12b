// SPDX-License-Identifier: GPL-3.0-or-later
#include "whole_file.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

// Reads a file in 64 KiB chunks and appends them to bytes, which is not cleared first, so callers
// pass an empty string.
bool ReadWholeFile(const wxString& path, std::string& bytes, wxString& error) {
    wxLogNull quiet;  // the caller reports the failure in its own words
    wxFFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, "rb")) {
        error = "Cannot open " + path + ".";
        return false;
    }
    char buf[65536];
    while (!file.Eof()) {
        const size_t n = file.Read(buf, sizeof buf);
        // Tested before the append, so a failed chunk is not added.
        if (file.Error()) {
            error = "Cannot read " + path + ".";
            return false;
        }
        if (n == 0) break;
        bytes.append(buf, n);
    }
    return true;
}
