// SPDX-License-Identifier: GPL-3.0-or-later
// The page of a word with several dictionaries, against the one dictionary the program had:
// the lookup layer asking every dictionary of a shelf and the page built from its model.
//
//   bench_lookup --shelf=DIR [--user=DIR] [Google Benchmark options]
//       CPU time of the page for words every dictionary has (WordNet ticked) and for a word
//       none has (similar words merged); and the same words with the installed dictionary alone, as
//       the display did it before. DIR and USER are the program's and the user's data directories
//       (dictionaries/ in each).
//   bench_lookup --peak-memory one|shelf DATA_DIR USER_DIR COUNT
//       Looks COUNT words up (the dictionary's own headwords, misspelt every seventh) and
//       prints the process's peak resident memory in KiB: "one" the installed dictionary alone
//       the old way, "shelf" every dictionary of the directories through the lookup layer.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "lookup/lookup.h"
#include "pages/form_note.h"
#include "pages/lookup_page.h"
#include "pages/page_composer.h"

namespace {

wxString g_shelf;
wxString g_user;

// FreeDict, then WordNet ticked (on every page), then the user's dictionary.
const char kOrder[] = "en_bg:1;wordnet:1;own:1";
const char* const kWords[] = {"house", "look", "run", "light", "travel"};
const char* const kMissing = "hosue";

// The page as the display built it with one dictionary.
wxString OldPage(Dictionary& dictionary, const wxString& text) {
    const WordList words(text);
    wxString entry, note;
    if (dictionary.LookupPhrase(words, entry, &note) == LookupNotFound) {
        wxArrayString similar = dictionary.GetSimilarWords(text);
        return BuildNotFoundPage(text, similar);
    }
    return WithFormNote(BuildEntryPage(entry, wxString()), note);
}

void BM_PageOneDictionary(benchmark::State& state, const char* word) {
    Dictionary dictionary(g_shelf + "/dictionaries/en_bg.index");
    if (!dictionary.IsOpen()) {
        state.SkipWithError("no installed dictionary");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(OldPage(dictionary, word));
}

void BM_PageShelf(benchmark::State& state, const char* word) {
    Lookup lookup = OpenReadersLookup(g_shelf, g_user, kOrder);
    state.counters["dictionaries"] = static_cast<double>(lookup.Dictionaries().size());
    int sections = 0;
    for (auto _ : state) {
        const PageModel model = lookup.Look(word);
        sections = static_cast<int>(model.sections.size());
        benchmark::DoNotOptimize(BuildLookupPage(model, wxString()));
    }
    state.counters["sections"] = sections;
}

long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

int PeakMemory(const std::string& how, const wxString& dir, const wxString& user, long count) {
    Dictionary one(dir + "/dictionaries/en_bg.index");
    if (!one.IsOpen()) return 2;
    std::vector<wxString> words;
    for (std::int32_t slot = 0; slot + 1 < static_cast<std::int32_t>(one.Count()) &&
                                static_cast<long>(words.size()) < count;
         slot += 3) {
        wxString word = one.ReadHeadword(slot);
        if (words.size() % 7 == 0 && word.length() > 3) word.insert(2, "q");
        words.push_back(word);
    }
    size_t length = 0;
    if (how == "one") {
        for (long i = 0; i < count; ++i) length += OldPage(one, words[i % words.size()]).length();
    } else {
        one = Dictionary();
        Lookup lookup = OpenReadersLookup(dir, user, kOrder);
        for (long i = 0; i < count; ++i)
            length += BuildLookupPage(lookup.Look(words[i % words.size()]), wxString()).length();
    }
    std::printf("%ld\n", PeakKiB());
    std::fprintf(stderr, "%zu characters of pages\n", length);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer;
    if (argc == 6 && std::strcmp(argv[1], "--peak-memory") == 0)
        return PeakMemory(argv[2], wxString::FromUTF8(argv[3]), wxString::FromUTF8(argv[4]),
                          std::atol(argv[5]));
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--shelf=", 0) == 0)
            g_shelf = wxString::FromUTF8(arg.substr(8));
        else if (arg.rfind("--user=", 0) == 0)
            g_user = wxString::FromUTF8(arg.substr(7));
        else
            rest.push_back(argv[i]);
    }
    for (const char* word : kWords) {
        benchmark::RegisterBenchmark((std::string("PageOneDictionary/") + word).c_str(),
                                     BM_PageOneDictionary, word);
        benchmark::RegisterBenchmark((std::string("PageShelf/") + word).c_str(), BM_PageShelf,
                                     word);
    }
    benchmark::RegisterBenchmark("PageOneDictionary/missing", BM_PageOneDictionary, kMissing);
    benchmark::RegisterBenchmark("PageShelf/missing", BM_PageShelf, kMissing);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
