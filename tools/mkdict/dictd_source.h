// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a dictd dictionary (an .index file and its .dict or dictzipped .dict.dz beside it)
// into source entries. The entries of FreeDict's layout are split into headword,
// pronunciations, part of speech, numbered translations and their glosses; other dictd
// entries become one sense of plain lines.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "source_entry.h"

// A dictd index number: base64 digits (A-Z a-z 0-9 + /), most significant first. False for an
// empty text, a character outside the alphabet or a value that does not fit 64 bits.
bool DecodeDictdNumber(const wxString& digits, std::uint64_t& value);

// True for the dictionary's own information entries ("00-database-info", "00databaseurl").
bool IsDictdInfoHeadword(const wxString& headword);

// One entry's text (UTF-8 decoded) under the headword the index gives for it.
SourceEntry ParseDictdEntry(const wxString& indexHeadword, const wxString& text);

class DictdSource {
  public:
    // Reads every entry of the index. Lines that cannot be used are described in problems
    // and left out; false (with error set) when the files cannot be read at all.
    bool Load(const wxString& indexPath, std::vector<SourceEntry>& entries, wxString& error);

    const wxArrayString& Problems() const { return problems; }
    size_t InfoEntriesSkipped() const { return infoEntriesSkipped; }

  private:
    bool ReadData(const wxString& indexPath, std::string& data, wxString& error);

    wxArrayString problems;
    size_t infoEntriesSkipped = 0;
};
