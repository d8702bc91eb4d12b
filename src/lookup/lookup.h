// SPDX-License-Identifier: GPL-3.0-or-later
// The one place that turns a text into a page: asks every dictionary of the shelf in the
// reader's order (the text as written, its base forms, a shorter phrase, British spellings in
// American form), bridges from an English definition to Bulgarian entries of its synonyms, and
// merges the word box's suggestions and the similar words of all of them. Windows ask this
// and never a dictionary.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "page_model.h"
#include "shelf.h"

class Lookup {
  public:
    // No dictionary: finds nothing and lists nothing.
    Lookup();
    // One dictionary, as the program had before it had several.
    explicit Lookup(Dictionary dictionary, const wxString& name = wxString());
    explicit Lookup(Shelf shelf);
    Lookup(Lookup&&) noexcept;
    Lookup& operator=(Lookup&&) noexcept;
    ~Lookup();

    // The page for text. insideSentence: the text was taken from within a sentence, where a
    // capitalised word is more likely a name, whose entry then comes first.
    PageModel Look(const wxString& text, bool insideSentence = false);
    // Up to 10 headwords of the ticked dictionaries that start with the text's letters, in
    // dictionary order, each once.
    wxArrayString Suggestions(const wxString& text);
    // Headwords of all the dictionaries close to the text, fewest edits first, each once.
    wxArrayString SimilarWords(const wxString& text);

    const Shelf& Dictionaries() const { return m_shelf; }
    // A text in Cyrillic looked up Bulgarian→English in the reverse index of each dictionary
    // that has one, in the reader's order: the first that answers. False when none does.
    bool LookBulgarian(const wxString& text, BulgarianAnswer& answer);
    // The Bulgarian words of those reverse indexes close to the text's, each once.
    wxArrayString SimilarBulgarianWords(const wxString& text);

  private:
    Shelf m_shelf;
};

// The reader's dictionaries: found in the program's and the user's data directories, put in the
// stored order and opened. The installed English-Bulgarian dictionary missing is reported as
// it always was; any other that cannot be opened is logged and left out.
Lookup OpenReadersLookup(const wxString& programDataDir, const wxString& userDataDir,
                         const wxString& storedOrder);

// The text from its first letter to its last, accented ones included: the word a click, the
// word box or a capture hands on.
wxString TrimmedWord(const wxString& text);

// The synonyms a WordNet entry lists after its senses ("[syn: tirade, philippic]"), each once,
// in the entry's order.
wxArrayString EntrySynonyms(const wxString& entryText);
