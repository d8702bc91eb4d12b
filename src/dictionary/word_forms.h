// SPDX-License-Identifier: GPL-3.0-or-later
// Word forms: which headwords an inflected word may come from. Irregular forms (went, feet,
// better) come from the forms file beside the dictionary (".forms" in place of ".index"),
// which orvik-mkdict writes; regular ones (-s, -es, -ies, -ed, -ing, -er, -est, the possessive,
// and -ly to the adjective) are undone by rule. Either kind is only a candidate until the
// dictionary has it.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pair_identity.h"

// One possible base form: its key, and the text to show for it.
struct BaseCandidate {
    std::string key;
    wxString text;
};

class WordForms {
  public:
    static wxString PathFor(const wxString& indexPath);

    // Reads a forms file: a first line "# orvik word forms 2 " and the identity of the
    // dictionary pair it was made from in hexadecimal (FormsFileHeader), then "form<TAB>base"
    // lines in byte order of form, each form a key (lower-case letters). False, with the reason
    // and the line in error, when it is missing, malformed or made for another pair than the
    // one given; nothing is kept then.
    bool Load(const wxString& path, const PairIdentity& pair, wxString& error);
    bool IsLoaded() const { return m_loaded; }

    // The bases listed for a form key, in file order.
    std::vector<BaseCandidate> Irregular(const std::string& formKey) const;
    // The irregular bases, then those by rule, most likely first, none twice.
    std::vector<BaseCandidate> Candidates(const std::string& formKey) const;
    // The most letters a base has fewer than its form, by rule (hopping, hop) or in the file
    // (children, child): a phrase longer than any headword by up to this may still be found
    // through a base form.
    std::size_t MaxBaseShrink() const;

  private:
    // One "form<TAB>base" line of the file's text, kept whole.
    struct Line {
        std::uint32_t start;
        std::uint16_t formLength;
        std::uint32_t length;
    };
    bool m_loaded = false;
    std::size_t m_maxIrregularShrink = 0;
    std::string m_text;
    std::vector<Line> m_lines;
};

// The first line of a forms file made for the pair of this identity, line end included.
std::string FormsFileHeader(const PairIdentity& pair);

// The keys a regular inflection of key may come from, most likely first.
std::vector<std::string> RegularBaseKeys(const std::string& key);
