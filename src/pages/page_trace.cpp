// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_trace.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/utils.h>

// Appends shown pages as delimited UTF-8 records to the file named by an environment variable.
// AppendPageTrace has FormatPageTrace build the record and then writes it; with the variable unset
// or empty it does nothing and reports success.
wxString FormatPageTrace(const wxString& address, const wxString& html) {
    wxString record;
    record.reserve(html.length() + address.length() + 16);
    record << "=== " << (address.empty() ? wxString("(none)") : address) << "\n" << html;
    if (!html.EndsWith("\n")) record << "\n";
    record << "===\n";
    return record;
}

bool AppendPageTrace(const wxString& address, const wxString& html) {
    wxString path;
    if (!wxGetEnv("ORVIK_TRACE", &path) || path.empty()) return true;
    // Opened per record: the file is closed (and so complete) whenever a reader looks.
    wxLogNull quiet;
    wxFFile file(path, "ab");
    if (!file.IsOpened()) return false;
    const wxString record = FormatPageTrace(address, html);
    const wxCharBuffer bytes = record.utf8_str();
    const bool written = file.Write(bytes.data(), bytes.length()) == bytes.length();
    // Flush stands first so that it runs even after a short write.
    return file.Flush() && written;
}
