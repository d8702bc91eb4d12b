// SPDX-License-Identifier: GPL-3.0-or-later
// The pronunciation line of the entry page: of the many transcriptions an entry may carry (the
// source lists up to seventeen for "water", in every accent it knows of), at most two in IPA,
// each shown between slashes.
//
// The rule:
//  1. Phonemic transcriptions (between "//" in the source) are preferred to phonetic ones
//     (between "[...]"); a phonetic one is used only for a slot no phonemic one fills.
//  2. One British-like and one American-like transcription are shown, British first.
//     British-like: not rhotic, i.e. no ɹ/r after a vowel (an "(ɹ)" in brackets is optional and
//     does not count) and no ɚ/ɝ. American-like: rhotic, or without any British vowel (ɔː, ɒ,
//     ɜː, ɑː, əʊ) and with an American one (ɑ without length, oʊ).
//  3. Within a slot, a transcription written only in the standard symbols of the learners'
//     dictionaries (the English consonants, the vowels ɪ e ɛ æ ʌ ʊ ə i iː u uː ɑ ɑː ɒ ɔ ɔː ɜː
//     ɚ ɝ and the diphthongs eɪ aɪ ɔɪ əʊ aʊ oʊ ɪə eə ʊə) comes first; then the one with more of
//     the slot's own vowels (ɔː counting before ɒ and ɜː, then ɑː and əʊ on the British side;
//     short ɑ, ɚ, ɝ and ɔ before r on the American side); then the one with fewer optional
//     sounds in brackets; then the British one nearest to the American pick (fewest symbols
//     changed, so "butter" pairs /ˈbʌtə/ with /ˈbʌtɚ/, not the northern /ˈbʊtə/); then the
//     earlier one in the source.
//  4. When no such pair exists, the British-like pick (if any) and then the first distinct
//     transcriptions are shown, two at most, only the standard ones if there are any (so
//     "house", //haʊs// //hʌʊs//, shows /haʊs/ alone, and "bath" /bɑːθ/ /bæθ/).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

struct Transcription {
    wxString text;  // IPA, without delimiters
    bool phonetic = false;
};

// The transcription line of the dictionary text ("[ˈwɔːtə; ˈwɔtəɹ; [ˈwɔɾɚ]]": the items
// separated by "; ", a phonetic one in brackets of its own) as its items, repeats left out.
std::vector<Transcription> SplitTranscriptionLine(const wxString& line);

// At most two of the transcriptions, by the rule above, in the order they are shown.
wxArrayString PickPronunciations(const std::vector<Transcription>& all);

// The picked transcriptions as the page shows them: "/ˈwɔːtə/ /ˈwɔtəɹ/"; empty when none.
wxString PronunciationLine(const wxString& transcriptionLine);
