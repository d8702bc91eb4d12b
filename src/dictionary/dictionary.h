// The dictionary: an index of 32-bit offsets and a windows-1251 text file of entries, searched
// on disk. Nothing but the current slot and its headword is kept in memory.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

#include "letters.h"

class wxCSConv;
class wxFFileInputStream;
class wxTextInputStream;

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
    std::uint32_t Count() const { return count; }
    std::int32_t CurrentSlot() const { return currentSlot; }
    const wxString& CurrentHeadword() const { return currentHeadword; }

    const wxString& ReadHeadword(std::int32_t slot);
    bool Find(const wxString& word);
    wxString ReadEntryText();
    wxArrayString PrefixMatches(const wxString& word);
    wxArrayString SimilarWords(const wxString& word);

private:
    // Implementation detail of the owned readers (declared in the .cpp).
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
// dictionary file." through wxLogError when the files cannot be used; lookups on a dictionary
// that is missing or failed to open find nothing and list nothing.
void OpenDictionary(const wxString& appDir);
// Opens the given index file as the process-wide dictionary (tools and tests).
void OpenDictionaryFile(const wxString& indexPath);
void CloseDictionary();
Dictionary* GetDictionary();

LookupResult LookupEntry(const wxString& text, wxString& entryText);
LookupResult LookupPhrase(const WordList& words, wxString& entryText);
wxArrayString GetPrefixMatches(const wxString& text);
wxArrayString GetSimilarWords(const wxString& text);
