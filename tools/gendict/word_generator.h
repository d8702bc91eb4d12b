// SPDX-License-Identifier: GPL-3.0-or-later
// Deterministic English-like headwords and short Bulgarian-looking translations, for
// dictionaries of any size (benchmarks). The same seed gives the same words on every machine.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>

#include "mkdict/source_entry.h"

class WordGenerator {
  public:
    explicit WordGenerator(std::uint64_t seed) : state(seed) {}

    // A word of 3 to 15 Latin letters built from English-like syllables.
    std::string EnglishWord();
    // Mostly single words; about one in ten a phrase of two or three words.
    std::string Headword();
    // An entry for headword: one to three senses of Cyrillic words, some with an English gloss.
    SourceEntry Entry(const std::string& headword);

    std::uint64_t Next();
    // Uniform in [0, n).
    std::uint32_t Below(std::uint32_t n);

  private:
    wxString CyrillicWord();
    std::uint64_t state;
};
