// SPDX-License-Identifier: GPL-3.0-or-later
#include "british_spelling.h"

#include <algorithm>

namespace {

struct SpellingRule {
    const char* british;
    const char* american;
    // The British letters end the word (after them at most the listed endings).
    bool atEnd;
};

// Endings a rule at the end of a word may be followed by: "centres", "realised".
const char* const kEndings[] = {"", "s", "d", "ed", "ing", "r", "rs", "ly"};

const SpellingRule kRules[] = {
    {"our", "or", false},  // honour, colourful, favourite
    {"tre", "ter", true},  // centre, theatre, metre
    {"isation", "ization", false},
    {"ise", "ize", true},  // realise, realised, realises
    {"ising", "izing", true},
    {"yse", "yze", true},  // analyse
    {"ysing", "yzing", true},
    {"lled", "led", true},    // travelled
    {"lling", "ling", true},  // travelling
    {"ller", "ler", true},    // traveller
    {"ogue", "og", true},     // catalogue, dialogue
    {"ence", "ense", true},   // defence, licence, offence
    {"mme", "m", true},       // programme
    {"ae", "e", false},       // anaemia, encyclopaedia
    {"oe", "e", false},       // oestrogen, manoeuvre
};

void AddOnce(std::vector<wxString>& out, const wxString& word, const wxString& original) {
    if (word != original && std::find(out.begin(), out.end(), word) == out.end())
        out.push_back(word);
}

}  // namespace

std::vector<wxString> AmericanSpellings(const wxString& word) {
    std::vector<wxString> out;
    for (const SpellingRule& rule : kRules) {
        const wxString british = rule.british;
        if (rule.atEnd) {
            for (const char* ending : kEndings) {
                const wxString tail = british + ending;
                // The rule's letters must not be the whole word ("tre", "ence").
                if (word.length() > tail.length() + 1 && word.EndsWith(tail)) {
                    AddOnce(out, word.Left(word.length() - tail.length()) + rule.american + ending,
                            word);
                }
            }
            continue;
        }
        // Inside the word, never at its start ("our", "oestrogen" stays a guess of its own).
        const size_t at = word.find(british, 1);
        if (at == wxString::npos) continue;
        wxString american = word;
        american.replace(at, british.length(), rule.american);
        AddOnce(out, american, word);
    }
    return out;
}
