// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_lookup.h"

#include <algorithm>
#include <vector>

#include "dictionary.h"
#include "word_forms.h"
#include "word_index.h"
#include "word_key.h"

namespace {

wxString LowerFirst(const wxString& text) {
    if (text.empty()) return text;
    wxString first = text.Left(1);
    return LowerLetters(first) + text.Mid(1);
}

// The words joined with single spaces, one of them replaced.
wxString Joined(const wxArrayString& words, size_t count, size_t replaced,
                const wxString& replacement) {
    wxString out;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) out += ' ';
        out += i == replaced ? replacement : words[i];
    }
    return out;
}

// Tries the base forms of word `which` of the first `count` words; on a hit the dictionary is
// positioned on it and note says what was used.
bool FindBaseForm(Dictionary& dictionary, const WordForms& forms, const wxArrayString& words,
                  size_t count, size_t which, wxString& note) {
    wxString lowered = words[which];
    LowerLetters(lowered);
    for (const BaseCandidate& base : forms.Candidates(WordKey(lowered))) {
        const wxString phrase = Joined(words, count, which, base.text);
        if (FindHeadword(dictionary, phrase)) {
            note = Joined(words, count, count, wxString()) + wxString::FromUTF8(" → ") + phrase;
            return true;
        }
    }
    return false;
}

// The first slot that holds text exactly as written, found by the binary search alone: the
// slot the word index would give first. False (the slot left anywhere) when none does.
bool FindAsWritten(Dictionary& dictionary, const wxString& text) {
    if (!dictionary.Find(text)) return false;
    // Headwords that compare equal (other capitals) stand together around the one found.
    std::int32_t first = dictionary.CurrentSlot();
    while (first > 0 && CompareHeadwords(dictionary.ReadHeadword(first - 1), text) == 0) --first;
    for (std::int32_t slot = first;; ++slot) {
        const wxString& headword = dictionary.ReadHeadword(slot);
        if (headword.empty() || CompareHeadwords(headword, text) != 0) return false;
        if (headword == text) return true;
    }
}

}  // namespace

bool FindHeadword(Dictionary& dictionary, const wxString& text) {
    // Until the word index has been checked against the dictionary, which takes a read through
    // both files, a word found as written goes without it: a single lookup never pays for that.
    if (!dictionary.CompanionsChecked() && FindAsWritten(dictionary, text)) return true;
    WordIndex* index = dictionary.Words();
    if (!index) return dictionary.Find(text);
    const std::vector<std::int32_t> slots = index->SlotsOf(WordKey(text));
    if (slots.empty()) return false;
    wxString lower = text;
    LowerLetters(lower);
    const wxString preferred[] = {text, LowerFirst(text), lower};
    for (const wxString& want : preferred) {
        for (std::int32_t slot : slots) {
            if (dictionary.ReadHeadword(slot) == want) return true;
        }
    }
    // The index only points the way: an answer is a headword that matches, whatever the file
    // says, and when none of its slots does, the dictionary itself decides.
    for (std::int32_t slot : slots) {
        if (CompareHeadwords(dictionary.ReadHeadword(slot), text) == 0) return true;
    }
    return dictionary.Find(text);
}

LookupResult Dictionary::LookupEntry(const wxString& text, wxString& entryText) {
    const wxString word = TrimToLetters(text);
    // A text without letters would compare equal to the empty final slot, which is no entry.
    if (!IsOpen() || word.empty()) return LookupNotFound;
    if (!FindHeadword(*this, word)) return LookupNotFound;
    entryText = ReadEntryText();
    return LookupFound;
}

LookupResult Dictionary::LookupPhrase(const WordList& words, wxString& entryText,
                                      wxString* formNote) {
    if (formNote) formNote->clear();
    const size_t n = words.words.size();
    if (!IsOpen() || n == 0) return LookupNotFound;
    wxString note;
    // A possessive splits into the word and an "s": "John's" is John's entry, found whole.
    const bool possessive = n >= 2 && words.words[n - 1].Lower() == "s" &&
                            (words.text.EndsWith("'s") || words.text.EndsWith("'S") ||
                             words.text.EndsWith(wxString::FromUTF8("’s")));
    // Whole phrase first, then with the last word dropped, and so on; but a phrase with more
    // letters than the longest headword (even with one word brought to a shorter base form)
    // cannot be found, so a long selection costs no more than the longest phrase the dictionary
    // could hold.
    size_t first = n;
    if (n > 1) {
        size_t letters = 0;
        for (const wxString& w : words.words) letters += w.length();
        const size_t longest = MaxHeadwordLetters();
        if (letters > longest) {
            // The whole text is not found as written, so its forms are needed anyway.
            const WordForms* forms = Forms();
            const size_t reach = longest + (forms ? forms->MaxBaseShrink() : 0);
            letters = 0;
            for (first = 0; first < n && letters + words.words[first].length() <= reach; ++first)
                letters += words.words[first].length();
            first = std::max<size_t>(first, 1);
        }
    }
    for (size_t count = first; count >= 1; --count) {
        const wxString phrase = Joined(words.words, count, count, wxString());
        bool found = FindHeadword(*this, phrase);
        // The forms are only read once a word is not found as written.
        const WordForms* forms = found && !possessive ? nullptr : Forms();
        const bool ownerFound = found && possessive && forms && count == n - 1;
        if (ownerFound) note = words.text + wxString::FromUTF8(" → ") + phrase;
        if (!found && forms) {
            found = FindBaseForm(*this, *forms, words.words, count, count - 1, note) ||
                    (count > 1 && FindBaseForm(*this, *forms, words.words, count, 0, note));
        }
        if (found) {
            entryText = ReadEntryText();
            if (formNote) *formNote = note;
            return count == n || ownerFound ? LookupFound : LookupShortened;
        }
    }
    return LookupNotFound;
}
