// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_words.h"

#include <wx/log.h>

#include <cstdio>

#include "history/history_store.h"
#include "history/word_export.h"
#include "lookup/lookup.h"
#include "pages/export_cards.h"
#include "settings/user_paths.h"

wxString UserHistoryFile() {
    return CurrentUserPaths().dataDir + "/" + kHistoryFileName;
}

int ExportWords(const wxString& file, bool all, const wxString& argv0) {
    std::string notice;
    auto store = HistoryStore::OpenForReading(std::string(UserHistoryFile().utf8_str()), &notice);
    if (!store) {
        std::fprintf(stderr, "orvik: %s\n", notice.c_str());
        return 1;
    }
    const std::vector<HistoryItem> items = all ? store->History() : store->Favourites();
    // A missing dictionary is said once on stderr; the cards then carry the words alone.
    wxLog::SetActiveTarget(new wxLogStderr);
    // The dictionaries as installed and the user's own, in their default order.
    Lookup lookup = OpenReadersLookup(ProgramDataDirectory(ExecutableDirectory(argv0)),
                                      CurrentUserPaths().dataDir, wxString());
    std::string error;
    if (!WriteCards(std::string(file.utf8_str()), MakeExportCards(items, lookup), &error)) {
        std::fprintf(stderr, "orvik: %s\n", error.c_str());
        return 1;
    }
    std::printf("orvik: %zu %s written to %s\n", items.size(), items.size() == 1 ? "word" : "words",
                static_cast<const char*>(file.utf8_str()));
    return 0;
}
