// The dictionary: an index of 32-bit offsets and a windows-1251 text file of entries, searched
// on disk. Nothing but the current slot and its headword is kept in memory.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

#include "letters.h"

enum LookupResult { LookupFound = 0, LookupShortened = 1, LookupNotFound = 2 };

struct SimilarCandidate {
    std::int32_t sequence;
    std::int32_t distance;
};

class Dictionary {
  public:
    explicit Dictionary(const wxString& indexPath);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    bool IsOpen() const { return isOpen; }
    // Number of 4-byte slots in the index, the final one (the end of the text file) included.
    std::uint32_t Count() const { return count; }
    std::int32_t CurrentSlot() const { return currentSlot; }
    const wxString& CurrentHeadword() const { return currentHeadword; }

    // Positions on slot and reads its headword; a slot outside the index reads as empty.
    const wxString& ReadHeadword(std::int32_t slot);
    // Binary search; leaves currentSlot on the match, or on the first slot after the word.
    bool Find(const wxString& word);
    // The whole entry at currentSlot, headword line included; empty when it cannot be read.
    wxString ReadEntryText();
    // Up to 10 headwords that start with the letters of word, in dictionary order.
    wxArrayString PrefixMatches(const wxString& word);
    // Headwords near where word would stand, within edit distance 3, nearest first.
    wxArrayString SimilarWords(const wxString& word);

  private:
    // The owned readers and the converter (declared in the .cpp).
    struct Files;
    std::unique_ptr<Files> files;
    bool isOpen = false;
    wxString currentHeadword;
    std::int32_t currentSlot = 0;
    std::uint32_t count = 0;
};

// The text file beside an index: its last 6 characters (".index") replaced by ".txt".
wxString TextPathForIndex(const wxString& indexPath);

// The process-wide dictionary. OpenDictionary reports "Internal Error: Unable to open
// dictionary file PATH" (the index, or the text file when only that is missing) through wxLogError
// when the files cannot be used; lookups on a dictionary that is missing or failed to open find
// nothing and list nothing.
void OpenDictionary(const wxString& appDir);
// Opens the given index file as the process-wide dictionary (tools and tests), with the same
// error report.
void OpenDictionaryFile(const wxString& indexPath);
void CloseDictionary();
Dictionary* GetDictionary();

LookupResult LookupEntry(const wxString& text, wxString& entryText);
LookupResult LookupPhrase(const WordList& words, wxString& entryText);
wxArrayString GetPrefixMatches(const wxString& text);
wxArrayString GetSimilarWords(const wxString& text);
