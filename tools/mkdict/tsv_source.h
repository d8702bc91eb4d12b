// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a dictionary of the user's own: a UTF-8 text file with one "headword TAB translation"
// per line. Every line becomes one sense; lines with the same headword become one entry with
// numbered senses.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

#include "source_entry.h"

class TsvSource {
  public:
    // Reads the lines of text (the file's contents); lines that cannot be used are described,
    // with their line numbers, in problems and left out.
    void Parse(const wxString& name, const std::string& bytes, std::vector<SourceEntry>& entries);
    // Reads the file; false (with error set) when it cannot be read.
    bool Load(const wxString& path, std::vector<SourceEntry>& entries, wxString& error);

    const wxArrayString& Problems() const { return problems; }

  private:
    wxArrayString problems;
};
