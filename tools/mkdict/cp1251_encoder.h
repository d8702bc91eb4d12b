// SPDX-License-Identifier: GPL-3.0-or-later
// Encodes text into windows-1251, the code page of the dictionary's text file, and counts what
// it had to change. The Cyrillic stress mark is dropped; accented Latin letters lose their
// accents; phonetic symbols become their ASCII (SAMPA-like) spelling; anything else the code
// page cannot hold becomes '?'.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

class Cp1251Encoder {
  public:
    Cp1251Encoder();

    // Appends the windows-1251 bytes of text to out.
    void Encode(const wxString& text, std::string& out);
    std::string Encode(const wxString& text);

    // Combining acute accents (U+0301) left out.
    std::uint64_t StressMarksDropped() const { return stressMarksDropped; }
    // Other characters that had to be replaced or left out.
    std::uint64_t CharactersReplaced() const { return charactersReplaced; }

    // The character a windows-1251 byte stands for (0 for the one unassigned byte, 0x98).
    static wchar_t Decode(unsigned char byte);

  private:
    std::unordered_map<wchar_t, unsigned char> direct;
    std::uint64_t stressMarksDropped = 0;
    std::uint64_t charactersReplaced = 0;
};

// text as the code page will hold it (replacements made, nothing counted): what a headword
// becomes once written.
wxString InCp1251(const wxString& text);

// text with the accented Latin letters (and the Bulgarian ѝ, ѐ) of the code page's table
// replaced by their plain letters, everything else kept: a headword in a UTF-8 dictionary,
// filed where the windows-1251 one would be ("éclair" under "eclair").
wxString FoldHeadwordAccents(const wxString& text);
