// SPDX-License-Identifier: GPL-3.0-or-later
// Reads WordNet 3.0's database (data.noun, index.noun and the same for verb, adj and adv, as
// Debian's wordnet-base installs them in /usr/share/wordnet) as an English dictionary: one entry
// per word as WordNet writes it, one sense per synset, the senses of each part of speech in
// WordNet's order (the most frequent first), each "(n.) gloss [syn: other, words]".
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

#include "source_entry.h"

class WordNetSource {
  public:
    // Reads the four parts of speech from dir; false (with error set) when a file is missing or
    // unreadable. Lines that cannot be used are described in Problems() and left out.
    bool Load(const wxString& dir, std::vector<SourceEntry>& entries, wxString& error);

    const wxArrayString& Problems() const { return problems; }

  private:
    wxArrayString problems;
};

// The part-of-speech tag a sense line starts with: "(n.)", "(v.)", "(adj.)", "(adv.)".
wxString WordNetPartOfSpeechTag(char synsetType);
