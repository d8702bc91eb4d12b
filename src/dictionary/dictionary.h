// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary: an index of 32-bit offsets and a text file of entries (UTF-8 or windows-1251,
// text_encoding.h), searched on disk. Nothing but the current slot and its headword is kept in
// memory. The program opens one at start-up and hands it to the windows that look words up.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "letters.h"
#include "pair_identity.h"

// A headword longer than this is not one: a damaged text file may hold no line end for
// megabytes, and every probe of a search reads a headword. The converter refuses longer ones.
constexpr std::size_t kMaxHeadwordBytes = 16 * 1024;
// An entry is read up to this size; the rest of a damaged one is left out.
constexpr std::size_t kMaxEntryBytes = 256 * 1024;

class ReverseIndex;
class WordForms;
class WordIndex;

// A Bulgarian word or phrase looked up in the reverse index: the key that answered (the text's
// own, or a base form of it) and each English entry with the sense that holds the key.
struct BulgarianAnswer {
    wxString key;
    struct Hit {
        wxString headword;
        wxString sense;
    };
    std::vector<Hit> hits;
};

enum LookupResult { LookupFound = 0, LookupShortened = 1, LookupNotFound = 2 };

struct SimilarCandidate {
    std::int32_t sequence;
    std::int32_t distance;
};

class Dictionary {
  public:
    // None: finds nothing and lists nothing.
    Dictionary();
    // Opens the index and the text file beside it; IsOpen says whether that worked. Nothing is
    // reported: OpenDictionaryFile does that.
    explicit Dictionary(const wxString& indexPath);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
    // Moved whole, open files and all: a holder can take another dictionary in place.
    Dictionary(Dictionary&&) noexcept;
    Dictionary& operator=(Dictionary&&) noexcept;

    bool IsOpen() const { return m_isOpen; }
    // Number of 4-byte slots in the index, the final one (the end of the text file) included.
    std::uint32_t Count() const { return m_count; }
    std::int32_t CurrentSlot() const { return m_currentSlot; }
    const wxString& CurrentHeadword() const { return m_currentHeadword; }

    // Positions on slot and reads its headword; a slot outside the index reads as empty.
    const wxString& ReadHeadword(std::int32_t slot);
    // Binary search; leaves currentSlot on the match, or on the first slot after the word.
    bool Find(const wxString& word);
    // The whole entry at currentSlot, headword line included; empty when it cannot be read.
    wxString ReadEntryText();
    // Up to 10 headwords that start with the letters of word, in dictionary order.
    wxArrayString PrefixMatches(const wxString& word);
    // Headwords within two edits of word anywhere in the dictionary (with the word index), and
    // within three near where word would stand; fewest edits first, then the more common word,
    // then dictionary order.
    wxArrayString SimilarWords(const wxString& word);

    // Lookups of a text as the reader gave it, which may carry spaces and punctuation around
    // its letters. A dictionary that is not open finds nothing and lists nothing.
    LookupResult LookupEntry(const wxString& text, wxString& entryText);
    // When the text is found only through a base form (a word of it inflected), formNote (when
    // given) is set to "form → base", else cleared.
    LookupResult LookupPhrase(const WordList& words, wxString& entryText,
                              wxString* formNote = nullptr);
    // PrefixMatches and SimilarWords of the text's letters; none for a text without letters.
    wxArrayString GetPrefixMatches(const wxString& text);
    wxArrayString GetSimilarWords(const wxString& text);

    // The word index and the word forms beside the index; null when missing or unusable, and
    // then CompanionProblems says why in one line each. Both are checked against the pair, and
    // the forms read, when first asked for, so that opening costs nothing for them; a problem
    // found while reading the forms is also logged.
    WordIndex* Words();
    const WordForms* Forms();
    const wxArrayString& CompanionProblems();
    // Whether the companions have been checked against the pair (by one of the three above).
    bool CompanionsChecked() const { return m_companionsChecked; }
    // The problems met by the lookups so far, without checking the companions for them.
    const wxArrayString& CompanionProblemsSoFar() const { return m_companionProblems; }
    // The reverse index beside the index; null when missing or unusable.
    ReverseIndex* Reverse();

    // A text in Cyrillic looked up Bulgarian→English: the English entries whose senses hold it
    // (or a base form of it), the more common English word first, at most limit of them; false
    // with nothing found, or without a reverse index.
    bool LookupBulgarian(const wxString& text, BulgarianAnswer& answer, std::size_t limit = 60);
    // Bulgarian words and phrases of the reverse index within two edits of the text's.
    wxArrayString SimilarBulgarianWords(const wxString& text);

    // The most letters any headword has: no longer text can be one. Read through the whole
    // dictionary once, when first asked.
    std::size_t MaxHeadwordLetters();

  private:
    // The owned readers and the converter (declared in the .cpp).
    struct Files;
    std::unique_ptr<Files> m_files;
    std::unique_ptr<WordIndex> m_words;
    std::unique_ptr<WordForms> m_forms;
    void CheckCompanions();

    wxString m_indexPath;
    wxString m_textPath;
    wxString m_wordsPath;
    std::unique_ptr<ReverseIndex> m_reverse;
    wxString m_formsPath;  // still to be read when not empty
    bool m_companionsChecked = true;
    wxArrayString m_companionProblems;
    bool m_isOpen = false;
    wxString m_currentHeadword;
    std::int32_t m_currentSlot = 0;
    std::uint32_t m_count = 0;
    PairIdentity m_identity;  // of the pair opened, known when a companion file is there
    static constexpr std::size_t kLettersUnknown = static_cast<std::size_t>(-1);
    std::size_t m_maxHeadwordLetters = kLettersUnknown;
};

// The text file beside an index: its ".index" replaced by ".txt" (PathBesideIndex).
wxString TextPathForIndex(const wxString& indexPath);

// When the companion files are checked against their pair, which costs a read through both
// files: at once, so that their problems are logged when the dictionary opens, or when a lookup
// first needs one (CompanionProblemsSoFar then tells what it met).
enum class CompanionCheck { AtOpen, WhenNeeded };

// Opens the dictionary of the given index file. When the files cannot be used it reports
// "Internal Error: Unable to open dictionary file PATH" (the index, or the text file when only
// that is missing) through wxLogError and returns a dictionary that is not open; problems with
// the companion files are logged as warnings when they are checked at open.
Dictionary OpenDictionaryFile(const wxString& indexPath,
                              CompanionCheck check = CompanionCheck::AtOpen);
// The installed dictionary, <appDir>/dictionaries/en_bg.index, opened the same way.
Dictionary OpenDictionary(const wxString& appDir);
