// SPDX-License-Identifier: GPL-3.0-or-later
// The word forms file beside a dictionary (see word_forms.h), made from WordNet's lists of
// irregular forms (noun.exc, verb.exc, adj.exc, adv.exc: "form base..." lines).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <unordered_set>

#include "dictionary/pair_identity.h"

// The file's bytes, tied to the dictionary pair of the given identity: the irregular forms whose
// base is one of the dictionary's keys and which are not headwords themselves. exceptionDir empty
// means no irregular forms (the rules still apply). Files missing from the directory are reported
// in problems and skipped.
std::string BuildFormsFile(const wxString& exceptionDir,
                           const std::unordered_set<std::string>& headwordKeys,
                           const PairIdentity& pair, wxArrayString& problems, size_t& pairsWritten);
