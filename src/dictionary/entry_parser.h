// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a decoded entry into headword, transcription and numbered senses. Lines are kept as
// they are; only "<br />" is inserted where continuation lines are joined.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class wxRegEx;

struct EntryRecord {
    wxString headword;
    wxString transcription;
    wxArrayString senseTexts;
    wxArrayString senseNumbers;
};

// "^[0-9IVX]+\. ([1-9][0-9]?\. )?", compiled once for the process.
const wxRegEx& SenseNumberPattern();

class EntryParser {
  public:
    explicit EntryParser(EntryRecord& record) : record(record) {}
    void ParseEntry(const wxString& text);
    void FeedLine(const wxString& line);

  private:
    std::int32_t state = 0;
    EntryRecord& record;
};
