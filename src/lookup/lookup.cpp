// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup.h"

#include <wx/regex.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <utility>

#include "british_spelling.h"
#include "dictionary/letters.h"
#include "dictionary/word_index.h"
#include "dictionary/word_key.h"
#include "dictionary/word_lookup.h"

namespace {

// The most entries the bridge shows under one English definition: enough for the near
// synonyms, few enough for the pop-up to stay short.
constexpr size_t kMaxBridgeEntries = 5;
constexpr size_t kMaxSuggestions = 10;

const wxString kArrow = wxString::FromUTF8(" → ");

struct Answer {
    size_t shelfIndex = 0;
    LookupResult result = LookupNotFound;
    PageSection section;
};

bool StartsWithCapital(const wxString& word) {
    return !word.empty() && IsLetter(word[0]) && ToUpperLetter(word[0]) == word[0] &&
           wxString(word).Lower() != word;
}

// The entries of the headwords written as `word` (a name) and in lower case (a common word),
// when the dictionary has both; the common word first unless the word was read inside a
// sentence. Empty when it has at most one of them.
std::vector<wxString> NameAndCommonWord(Dictionary& dictionary, const wxString& word,
                                        bool insideSentence) {
    wxString lower = word;
    LowerLetters(lower);
    std::vector<std::int32_t> slots;
    if (WordIndex* index = dictionary.Words()) {
        slots = index->SlotsOf(WordKey(word));
    } else if (dictionary.Find(word)) {
        // Headwords the same but for case stand together; the search lands on one of them.
        const std::int32_t found = dictionary.CurrentSlot();
        std::int32_t first = found;
        while (first > 0 && CompareHeadwords(dictionary.ReadHeadword(first - 1), word) == 0)
            --first;
        const std::int32_t end = static_cast<std::int32_t>(dictionary.Count()) - 1;
        for (std::int32_t slot = first;
             slot < end && CompareHeadwords(dictionary.ReadHeadword(slot), word) == 0; ++slot)
            slots.push_back(slot);
    }
    std::int32_t nameSlot = -1, commonSlot = -1;
    for (std::int32_t slot : slots) {
        const wxString& headword = dictionary.ReadHeadword(slot);
        if (headword == lower) {
            if (commonSlot < 0) commonSlot = slot;
        } else if (CompareHeadwords(headword, word) == 0) {
            if (nameSlot < 0 || headword == word) nameSlot = slot;
        }
    }
    if (nameSlot < 0 || commonSlot < 0) return {};
    std::vector<wxString> entries;
    for (std::int32_t slot : insideSentence ? std::vector<std::int32_t>{nameSlot, commonSlot}
                                            : std::vector<std::int32_t>{commonSlot, nameSlot}) {
        dictionary.ReadHeadword(slot);
        entries.push_back(dictionary.ReadEntryText());
    }
    return entries;
}

// One dictionary's answer for the words.
Answer AnswerOf(ShelfDictionary& shelved, size_t shelfIndex, const WordList& words,
                bool insideSentence) {
    Answer answer;
    answer.shelfIndex = shelfIndex;
    answer.section.dictionaryName = shelved.name;
    answer.section.languages = shelved.languages;
    Dictionary& dictionary = *shelved.dictionary;
    wxString entry;
    answer.result = dictionary.LookupPhrase(words, entry, &answer.section.formNote);
    if (answer.result == LookupNotFound) return answer;
    if (answer.result == LookupFound && words.words.size() == 1 &&
        answer.section.formNote.empty() && StartsWithCapital(words.words[0])) {
        answer.section.entries = NameAndCommonWord(dictionary, words.words[0], insideSentence);
    }
    if (answer.section.entries.empty()) answer.section.entries.push_back(entry);
    return answer;
}

// The answer through an American spelling of the text's last word, with the note going from
// the text as written to the headword used.
Answer AnswerInAmericanSpelling(ShelfDictionary& shelved, size_t shelfIndex,
                                const WordList& words) {
    Answer none;
    none.shelfIndex = shelfIndex;
    if (words.words.empty()) return none;
    wxString last = words.words.Last();
    LowerLetters(last);
    for (const wxString& american : AmericanSpellings(last)) {
        wxArrayString respelt = words.words;
        respelt.Last() = american;
        const WordList guess(wxJoin(respelt, ' ', 0));
        Answer answer = AnswerOf(shelved, shelfIndex, guess, false);
        if (answer.result == LookupNotFound) continue;
        // "travelled → traveled → travel" says the same as "travelled → travel".
        const wxString used = answer.section.formNote.empty()
                                  ? guess.text
                                  : answer.section.formNote.AfterLast(kArrow[1]).Trim(false);
        answer.section.formNote = words.text + kArrow + used;
        return answer;
    }
    return none;
}

}  // namespace

Lookup::Lookup() = default;

Lookup::Lookup(Dictionary dictionary, const wxString& name) {
    ShelfDictionary only;
    only.id = name;
    only.name = name;
    only.languages = "en-bg";
    only.dictionary = std::make_unique<Dictionary>(std::move(dictionary));
    m_shelf.push_back(std::move(only));
}

Lookup::Lookup(Shelf shelf) : m_shelf(std::move(shelf)) {
    m_shelf.erase(std::remove_if(m_shelf.begin(), m_shelf.end(),
                                 [](const ShelfDictionary& d) { return !d.dictionary; }),
                  m_shelf.end());
}

Lookup::Lookup(Lookup&&) noexcept = default;
Lookup& Lookup::operator=(Lookup&&) noexcept = default;
Lookup::~Lookup() = default;

PageModel Lookup::Look(const wxString& text, bool insideSentence) {
    PageModel page;
    page.address = text;
    const WordList words(FoldAccents(text));
    page.text = words.text;
    if (words.text.empty()) return page;

    // Bilingual dictionaries and the ticked English ones answer on every page; an English one
    // that is not ticked only where no bilingual one does.
    std::vector<Answer> answers;
    bool bilingualAnswered = false;
    for (size_t i = 0; i < m_shelf.size(); ++i) {
        ShelfDictionary& shelved = m_shelf[i];
        if (!shelved.enabled) continue;
        Answer answer = AnswerOf(shelved, i, words, insideSentence);
        if (answer.result == LookupNotFound) continue;
        bilingualAnswered = bilingualAnswered || !shelved.IsMonolingual();
        answers.push_back(std::move(answer));
    }
    if (!bilingualAnswered) {
        for (size_t i = 0; i < m_shelf.size(); ++i) {
            ShelfDictionary& shelved = m_shelf[i];
            if (!shelved.enabled || shelved.IsMonolingual()) continue;
            Answer answer = AnswerInAmericanSpelling(shelved, i, words);
            if (answer.result == LookupNotFound) continue;
            bilingualAnswered = true;
            answers.push_back(std::move(answer));
        }
    }
    if (!bilingualAnswered) {
        for (size_t i = 0; i < m_shelf.size(); ++i) {
            ShelfDictionary& shelved = m_shelf[i];
            if (shelved.enabled || !shelved.IsMonolingual()) continue;
            Answer answer = AnswerOf(shelved, i, words, insideSentence);
            if (answer.result != LookupNotFound) answers.push_back(std::move(answer));
        }
    }
    std::stable_sort(answers.begin(), answers.end(),
                     [](const Answer& a, const Answer& b) { return a.shelfIndex < b.shelfIndex; });
    // Where one dictionary has the whole text, the start of it that another has is no answer.
    const bool whole = std::any_of(answers.begin(), answers.end(),
                                   [](const Answer& a) { return a.result == LookupFound; });
    if (whole) {
        answers.erase(std::remove_if(answers.begin(), answers.end(),
                                     [](const Answer& a) { return a.result != LookupFound; }),
                      answers.end());
    }

    if (!bilingualAnswered && !words.words.empty()) page.missingWord = words.words[0];
    if (answers.empty()) {
        page.similar = SimilarWords(text);
        return page;
    }
    page.kind = whole ? PageKind::Found : PageKind::Shortened;

    if (!bilingualAnswered) {
        // The Bulgarian entries of the English definition's synonyms: "diatribe ≈ tirade".
        wxArrayString synonyms;
        for (const Answer& answer : answers)
            for (const wxString& entry : answer.section.entries)
                for (const wxString& synonym : EntrySynonyms(entry))
                    if (synonyms.Index(synonym) == wxNOT_FOUND) synonyms.Add(synonym);
        for (const wxString& synonym : synonyms) {
            for (ShelfDictionary& shelved : m_shelf) {
                if (page.bridge.size() >= kMaxBridgeEntries) break;
                if (!shelved.enabled || shelved.IsMonolingual()) continue;
                wxString entry;
                if (shelved.dictionary->LookupEntry(synonym, entry) != LookupFound) continue;
                page.bridge.push_back({synonym, shelved.name, entry});
                break;
            }
        }
    }

    // A page of one section from the first dictionary looks as the page of the one dictionary
    // the program used to have.
    size_t firstTakingPart = 0;
    while (firstTakingPart < m_shelf.size() && !m_shelf[firstTakingPart].enabled) ++firstTakingPart;
    page.headings =
        answers.size() > 1 || answers[0].shelfIndex != firstTakingPart || !page.bridge.empty();
    for (Answer& answer : answers) page.sections.push_back(std::move(answer.section));
    return page;
}

wxArrayString Lookup::Suggestions(const wxString& text) {
    const wxString folded = FoldAccents(text);
    wxArrayString merged;
    // The word box offers what the ticked dictionaries hold: an English dictionary kept for
    // the words the others lack would crowd it.
    for (ShelfDictionary& shelved : m_shelf) {
        if (!shelved.enabled) continue;
        for (const wxString& headword : shelved.dictionary->GetPrefixMatches(folded))
            if (merged.Index(headword) == wxNOT_FOUND) merged.Add(headword);
    }
    std::stable_sort(merged.begin(), merged.end(), [](const wxString& a, const wxString& b) {
        return CompareHeadwords(a, b) < 0;
    });
    if (merged.size() > kMaxSuggestions) merged.resize(kMaxSuggestions);
    return merged;
}

wxArrayString Lookup::SimilarWords(const wxString& text) {
    const wxString folded = FoldAccents(text);
    // Every dictionary that may answer a word offers its near words, the English one kept for
    // words the others lack included.
    std::vector<wxArrayString> lists;
    for (ShelfDictionary& shelved : m_shelf) {
        if (!shelved.enabled && !shelved.IsMonolingual()) continue;
        lists.push_back(shelved.dictionary->GetSimilarWords(folded));
    }
    if (lists.size() == 1) return lists[0];
    // Each dictionary's own order kept; between them, the fewer edits first, and on a tie the
    // dictionary earlier in the reader's order.
    const std::string key = WordKey(folded);
    std::vector<size_t> next(lists.size(), 0);
    wxArrayString merged;
    for (;;) {
        int best = -1, bestDistance = 0;
        for (size_t i = 0; i < lists.size(); ++i) {
            if (next[i] >= lists[i].size()) continue;
            const int distance = DamerauDistance(key, WordKey(lists[i][next[i]]));
            if (best < 0 || distance < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = distance;
            }
        }
        if (best < 0) break;
        wxString word = lists[best][next[best]++];
        wxString lowered = word;
        LowerLetters(lowered);
        const bool known = std::any_of(merged.begin(), merged.end(), [&](const wxString& w) {
            wxString l = w;
            return LowerLetters(l) == lowered;
        });
        if (!known) merged.Add(word);
    }
    return merged;
}

Lookup OpenReadersLookup(const wxString& programDataDir, const wxString& userDataDir,
                         const wxString& storedOrder) {
    Shelf shelf = FindDictionaries(DictionaryDirectories(programDataDir, userDataDir));
    const bool installedThere = std::any_of(
        shelf.begin(), shelf.end(), [](const auto& d) { return d.id == kInstalledDictionaryId; });
    // Opening it says, in the words the reader knows, that it is missing.
    if (!installedThere) OpenDictionary(programDataDir);
    ApplyDictionaryOrder(shelf, storedOrder);
    OpenShelf(shelf);
    return Lookup(std::move(shelf));
}

wxString TrimmedWord(const wxString& text) {
    return TrimToLetters(text);
}

wxArrayString EntrySynonyms(const wxString& entryText) {
    wxArrayString synonyms;
    static const wxString kMark = "[syn: ";
    size_t from = 0;
    for (;;) {
        const size_t at = entryText.find(kMark, from);
        if (at == wxString::npos) break;
        const size_t end = entryText.find(']', at);
        if (end == wxString::npos) break;
        const wxString list = entryText.substr(at + kMark.length(), end - at - kMark.length());
        for (wxString synonym : wxStringTokenize(list, ",")) {
            synonym.Trim().Trim(false);
            if (!synonym.empty() && synonyms.Index(synonym) == wxNOT_FOUND) synonyms.Add(synonym);
        }
        from = end;
    }
    return synonyms;
}

bool Lookup::LookBulgarian(const wxString& text, BulgarianAnswer& answer) {
    for (ShelfDictionary& entry : m_shelf)
        if (entry.dictionary && entry.dictionary->LookupBulgarian(text, answer)) return true;
    answer = BulgarianAnswer();
    return false;
}

wxArrayString Lookup::SimilarBulgarianWords(const wxString& text) {
    wxArrayString words;
    for (ShelfDictionary& entry : m_shelf) {
        if (!entry.dictionary) continue;
        for (const wxString& word : entry.dictionary->SimilarBulgarianWords(text))
            if (words.Index(word) == wxNOT_FOUND) words.Add(word);
    }
    return words;
}
