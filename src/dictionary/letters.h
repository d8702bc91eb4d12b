// SPDX-License-Identifier: GPL-3.0-or-later
// Letters, word comparison and word splitting.
//
// A letter is a code unit of the basic Latin or Cyrillic alphabet in either case; everything
// else (digits, punctuation, ё, accented letters) is a non-letter that comparisons skip and
// splitting treats as a separator. Every word operation of the program rests on these.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

struct LetterRange {
    std::uint16_t lowerFirst;
    std::uint16_t lowerLast;
    std::uint16_t upperFirst;
    std::uint16_t upperLast;
};

// Row 0 is Cyrillic, row 1 Latin; the order matters to ToUpperLetter and LowerLetters.
extern const LetterRange LetterRanges[2];

wxChar ToUpperLetter(wxChar u);
bool IsLetter(wxChar u);
// Advances pos to the next letter of s; returns it, or 0 at the end of s.
wxChar SkipToLetter(const wxString& s, size_t& pos);
// The dictionary order: letters only, case folded, Latin before Cyrillic. Returns -1, 0 or 1.
int CompareHeadwords(const wxString& a, const wxString& b);
// Index in text just after the last letter matched by the letters of prefix, or -1.
int MatchPrefix(const wxString& text, const wxString& prefix);
// Levenshtein distance over all code units, comparing letters case-insensitively.
int EditDistance(const wxString& a, const wxString& b);
wxString& LowerLetters(wxString& s);
// Letters as the reader wrote them, accented Latin ones included, stay: the lookup folds them.
wxString TrimToLetters(const wxString& s);
// Accented Latin letters as the plain letters a dictionary writes them with ("naïve" is
// "naive", "æ" is "ae"); every other character as it is.
wxString FoldAccents(const wxString& s);
// Whether c is an accented Latin letter that FoldAccents changes.
bool IsAccentedLetter(wxChar c);

class WordIterator {
  public:
    explicit WordIterator(const wxString& s) : m_s(s) {}
    wxString NextWord();
    bool SkipToNextWord();

  private:
    const wxString& m_s;
    std::int32_t pos = 0;
};

class WordList {
  public:
    explicit WordList(const wxString& input);
    bool LooksLikeWord() const;

    wxArrayString words;
    wxString text;
};
