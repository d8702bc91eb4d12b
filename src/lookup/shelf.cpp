// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "dictionary/dictionary_info.h"

// Builds the reader's list of dictionaries from index files on disk and keeps its order and ticks
// as one line of text. FindDictionaries lists the files with their descriptions,
// ApplyDictionaryOrder then rearranges that list and overrides its default ticks, and OpenShelf
// opens the entries and drops the failures. The id ties the steps together: it detects a later
// copy of the same dictionary and matches the items of the stored line, which DictionaryOrderText
// writes.
const char kInstalledDictionaryId[] = "en_bg";

// Without a hyphen AfterFirst gives an empty text, so "en" and an empty pair both count as not
// monolingual, while "en-en" does.
bool ShelfDictionary::IsMonolingual() const {
    const wxString from = languages.BeforeFirst('-');
    return !from.empty() && from == languages.AfterFirst('-');
}

namespace {

// The *.index files right in the directory (not hidden ones, nor directories), sorted. One
// that does not exist or cannot be read holds none. Read directly rather than through the
// toolkit's directory traversal, which cost more than the rest of a command-line lookup.
wxArrayString IndexFilesIn(const wxString& directory) {
    wxArrayString files;
    const wxString prefix = directory.EndsWith("/") ? directory : directory + "/";
    std::error_code error;
    // Errors go into the code instead of being thrown, and leave the iterator at its end, so a
    // missing directory gives an empty list.
    std::filesystem::directory_iterator entries(directory.fn_str().data(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().native();
        const std::string suffix = ".index";
        if (name.empty() || name[0] == '.' || name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // A separate code, so that a failed type query neither ends the loop nor drops the file.
        std::error_code kind;
        if (entries->is_directory(kind)) continue;
        files.Add(prefix + wxString(name.c_str(), *wxConvFileName));
    }
    // Directory iteration has no set order; sorting keeps the shelf the same from run to run.
    files.Sort();
    return files;
}

}  // namespace

Shelf FindDictionaries(const std::vector<wxString>& directories) {
    Shelf shelf;
    for (const wxString& directory : directories) {
        if (directory.empty()) continue;
        for (const wxString& path : IndexFilesIn(directory)) {
            ShelfDictionary entry;
            entry.indexPath = path;
            entry.id = wxFileName(path).GetName();
            const DictionaryInfo info = ReadDictionaryInfo(path);
            entry.name = info.name;
            entry.languages = info.languages;
            entry.licence = info.licence;
            entry.enabled = !entry.IsMonolingual();
            auto known = std::find_if(shelf.begin(), shelf.end(),
                                      [&](const ShelfDictionary& d) { return d.id == entry.id; });
            // Replaced in place: the later copy takes over the earlier one's position in the
            // shelf.
            if (known != shelf.end())
                *known = std::move(entry);
            else
                shelf.push_back(std::move(entry));
        }
    }
    return shelf;
}

std::vector<wxString> DictionaryDirectories(const wxString& programDataDir,
                                            const wxString& userDataDir) {
    return {programDataDir + "/dictionaries", userDataDir + "/dictionaries"};
}

void ApplyDictionaryOrder(Shelf& shelf, const wxString& stored) {
    Shelf ordered;
    for (const wxString& item : wxStringTokenize(stored, ";", wxTOKEN_STRTOK)) {
        // An item without a colon gives an empty id here and is skipped below.
        const wxString id = item.BeforeLast(':');
        const wxString tick = item.AfterLast(':');
        if (id.empty() || (tick != "0" && tick != "1")) continue;
        auto it = std::find_if(shelf.begin(), shelf.end(),
                               [&](const ShelfDictionary& d) { return d.id == id; });
        if (it == shelf.end()) continue;
        it->enabled = tick == "1";
        // Moved out and then erased, so a second item with the same id finds nothing and the first
        // one counts.
        ordered.push_back(std::move(*it));
        shelf.erase(it);
    }
    for (ShelfDictionary& rest : shelf) ordered.push_back(std::move(rest));
    shelf = std::move(ordered);
}

wxString DictionaryOrderText(const Shelf& shelf) {
    wxString text;
    for (const ShelfDictionary& d : shelf) {
        if (!text.empty()) text += ';';
        text << d.id << ':' << (d.enabled ? '1' : '0');
    }
    return text;
}

void OpenShelf(Shelf& shelf, CompanionCheck check) {
    for (ShelfDictionary& d : shelf)
        if (!d.dictionary)
            d.dictionary = std::make_unique<Dictionary>(OpenDictionaryFile(d.indexPath, check));
    // The loop has given every entry a dictionary object, so the test can dereference it.
    shelf.erase(std::remove_if(shelf.begin(), shelf.end(),
                               [](const ShelfDictionary& d) { return !d.dictionary->IsOpen(); }),
                shelf.end());
}
