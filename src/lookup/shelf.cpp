// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <algorithm>

#include "dictionary/dictionary_info.h"

const char kInstalledDictionaryId[] = "en_bg";

bool ShelfDictionary::IsMonolingual() const {
    const wxString from = languages.BeforeFirst('-');
    return !from.empty() && from == languages.AfterFirst('-');
}

Shelf FindDictionaries(const std::vector<wxString>& directories) {
    Shelf shelf;
    for (const wxString& directory : directories) {
        if (directory.empty() || !wxDir::Exists(directory)) continue;
        wxArrayString files;
        {
            // A directory that cannot be read holds no dictionary; the toolkit's complaint
            // about it is no news to the reader.
            wxLogNull quiet;
            wxDir::GetAllFiles(directory, &files, "*.index", wxDIR_FILES);
        }
        files.Sort();
        for (const wxString& path : files) {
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
        const wxString id = item.BeforeLast(':');
        const wxString tick = item.AfterLast(':');
        if (id.empty() || (tick != "0" && tick != "1")) continue;
        auto it = std::find_if(shelf.begin(), shelf.end(),
                               [&](const ShelfDictionary& d) { return d.id == id; });
        if (it == shelf.end()) continue;
        it->enabled = tick == "1";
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
    shelf.erase(std::remove_if(shelf.begin(), shelf.end(),
                               [](const ShelfDictionary& d) { return !d.dictionary->IsOpen(); }),
                shelf.end());
}
