#include "shelf.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <algorithm>

const char kInstalledDictionaryId[] = "en_bg";

namespace {

const char kDefaultLanguages[] = "en-bg";

// The description beside the index, <base>.info: "key=value" lines in UTF-8. Without one the
// dictionary is named by its file and taken for English-Bulgarian.
void ReadDescription(ShelfDictionary& entry) {
    entry.name = entry.id;
    entry.languages = kDefaultLanguages;
    const wxString infoPath = entry.indexPath.BeforeLast('.') + ".info";
    if (!wxFileName::FileExists(infoPath)) return;
    wxTextFile file;
    if (!file.Open(infoPath, wxConvUTF8)) return;
    for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine()) {
        const wxString key = line.BeforeFirst('=').Trim().Trim(false);
        const wxString value = line.AfterFirst('=').Trim().Trim(false);
        if (value.empty()) continue;
        if (key == "name")
            entry.name = value;
        else if (key == "languages")
            entry.languages = value.Lower();
        else if (key == "licence")
            entry.licence = value;
    }
}

}  // namespace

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
            ReadDescription(entry);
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

void OpenShelf(Shelf& shelf) {
    for (ShelfDictionary& d : shelf)
        d.dictionary = std::make_unique<Dictionary>(OpenDictionaryFile(d.indexPath));
    shelf.erase(std::remove_if(shelf.begin(), shelf.end(),
                               [](const ShelfDictionary& d) { return !d.dictionary->IsOpen(); }),
                shelf.end());
}
