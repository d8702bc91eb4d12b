// SPDX-License-Identifier: GPL-3.0-or-later
#include "tsv_source.h"

#include "whole_file.h"

// Turns tab-separated text into entries, one for each usable line. Load reads the file and hands
// its bytes to Parse, which cuts them into lines, checks each and appends to entries. A bad line
// is noted in problems and skipped, so only an unreadable file makes Load fail. Lines are not
// merged here: a headword on two lines gives two entries.
void TsvSource::Parse(const wxString& name, const std::string& bytes,
                      std::vector<SourceEntry>& entries) {
    size_t pos = 0;
    // A byte order mark is not part of the first headword.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    // Blank and skipped lines count too, so the numbers match what an editor shows.
    size_t lineNumber = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        ++lineNumber;
        size_t len = end - pos;
        if (len > 0 && bytes[pos + len - 1] == '\r') --len;
        const std::string raw = bytes.substr(pos, len);
        pos = end + 1;

        if (raw.find_first_not_of(" \t") == std::string::npos) continue;  // blank line
        const wxString line = wxString::FromUTF8(raw.data(), raw.size());
        // FromUTF8 returns an empty string for invalid input. Blank lines are already gone, so
        // empty can only mean that.
        if (line.empty()) {
            problems.Add(wxString::Format("%s:%zu: not valid UTF-8; skipped", name, lineNumber));
            continue;
        }
        // Only the first TAB separates; later ones stay in the translation.
        const size_t tab = line.find('\t');
        if (tab == wxString::npos) {
            problems.Add(
                wxString::Format("%s:%zu: no TAB between headword and translation; "
                                 "skipped",
                                 name, lineNumber));
            continue;
        }
        wxString headword = line.Left(tab);
        wxString translation = line.Mid(tab + 1);
        headword.Trim(true).Trim(false);
        translation.Trim(true).Trim(false);
        if (headword.empty() || translation.empty()) {
            problems.Add(wxString::Format("%s:%zu: empty %s; skipped", name, lineNumber,
                                          headword.empty() ? "headword" : "translation"));
            continue;
        }
        SourceEntry entry;
        entry.headword = headword;
        SourceSense sense;
        sense.text = translation;
        entry.senses.push_back(sense);
        entries.push_back(entry);
    }
}

bool TsvSource::Load(const wxString& path, std::vector<SourceEntry>& entries, wxString& error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    Parse(path, bytes, entries);
    return true;
}
