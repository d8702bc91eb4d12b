// SPDX-License-Identifier: GPL-3.0-or-later
// British spellings in American form, by rule: a dictionary written in American spelling has
// "honor", "center", "realize", "traveled", "catalog", "defense". Each is only a guess until a
// dictionary has it.
#pragma once

#include <wx/string.h>

#include <vector>

// The American spellings a lower-case word may stand for, each once, the word itself not among
// them; none for a word no rule applies to.
std::vector<wxString> AmericanSpellings(const wxString& word);
