// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionaries the reader has: those installed with the program and those in their own
// data directory, each with its name, language pair and licence, whether it is ticked, and its
// place in the reader's order, which the config keeps as one line.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

#include "dictionary/dictionary.h"

// The base name of the English-Bulgarian dictionary installed with the program.
extern const char kInstalledDictionaryId[];

struct ShelfDictionary {
    // The file's base name ("en_bg"): what the stored order names it by.
    wxString id;
    wxString indexPath;
    wxString name;
    wxString languages;
    wxString licence;
    // Ticked. An English-English dictionary that is not ticked still answers where no
    // bilingual one does.
    bool enabled = true;
    // Opened when the shelf is put to use; null for a shelf that only lists.
    std::unique_ptr<Dictionary> dictionary;

    // Definitions in the same language as the words (WordNet's "en-en").
    bool IsMonolingual() const;
};

using Shelf = std::vector<ShelfDictionary>;

// Where dictionaries are looked for: the installed ones' directory, then the user's own.
std::vector<wxString> DictionaryDirectories(const wxString& programDataDir,
                                            const wxString& userDataDir);

// The *.index files of the directories, the first directory's first; a base name met again in
// a later directory takes the earlier one's place, so the user's own copy stands in for an
// installed one. Each one's description is read; no dictionary is opened.
Shelf FindDictionaries(const std::vector<wxString>& directories);

// The shelf in the stored order ("en_bg:1;wordnet:0;…", as DictionaryOrderText writes it):
// named dictionaries first, in that order and with their ticks, then the others as found,
// ticked unless they are English-English. Unknown names and malformed items are passed over.
void ApplyDictionaryOrder(Shelf& shelf, const wxString& stored);
wxString DictionaryOrderText(const Shelf& shelf);

// Opens every dictionary of the shelf that is not open yet (a problem is logged as for the one
// dictionary) and leaves out those that cannot be opened.
void OpenShelf(Shelf& shelf, CompanionCheck check = CompanionCheck::AtOpen);
