// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a StarDict dictionary: the .ifo description, the .idx word list (or .idx.gz) and the
// .dict data (or .dict.dz, dictzip, read whole), with the .syn synonyms when there. Text fields
// (m plain text, t transcription, h HTML, x XDXF, g Pango markup and the other text types)
// become the entry's lines; markup is reduced to readable text; binary fields are left out.
// Every count, offset and size is checked against the files before it is used, so that a
// damaged or hostile dictionary is refused with a clear error rather than read past its end.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "source_entry.h"

// Decompressed data beyond this is refused (a dictionary this large is not one a user has).
constexpr std::uint64_t kMaxStarDictDataBytes = 1ull << 31;
constexpr std::size_t kMaxStarDictIfoBytes = 64 * 1024;

struct StarDictFiles {
    std::string ifo, idx, dict, syn;               // syn empty when there is none
    wxString ifoName, idxName, dictName, synName;  // for the messages
};

class StarDictSource {
  public:
    // Reads the files beside ifoPath; false (with error naming the file and what is wrong)
    // when they cannot be used.
    bool Load(const wxString& ifoPath, std::vector<SourceEntry>& entries, wxString& error);
    // The same from the files' bytes.
    bool Parse(const StarDictFiles& files, std::vector<SourceEntry>& entries, wxString& error);

    // The .ifo's bookname, the dictionary's name for the user.
    const wxString& BookName() const { return bookName; }
    const wxArrayString& Problems() const { return problems; }

  private:
    wxString bookName;
    wxArrayString problems;
};

// Markup (HTML, XDXF, Pango) as readable lines of text: tags gone, line-breaking tags and
// block ends as line ends, character references decoded.
wxString MarkupToText(const wxString& markup);
