// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the page composer on the FreeDict dictionary: the entry page of a typical entry and
// of the longest one (with and without the lookup before it), and the not-found page with the
// similar-word lookup it needs.
//
//   bench_pages [--dictionary=INDEX] [Google Benchmark options]
//
// INDEX defaults to dictionaries/en_bg.index beside the executable. Without a dictionary the
// entry pages are measured on a generated entry and the not-found page is skipped.
#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/letters.h"
#include "pages/page_composer.h"

namespace {

// Every page places this advert.
const wxString kAdvert = wxString::FromUTF8("<a href=\"http://example.org\">Реклама</a>");

struct Sample {
    wxString headword;
    wxString entry;
};

// The dictionary the pages are built from; not open when none was found.
Dictionary dictionary;
Sample typical;
Sample longest;
wxString missing;  // a misspelt headword that is not in the dictionary

// A generated entry of 30 numbered senses, used when no dictionary is at hand.
Sample GeneratedEntry() {
    Sample s;
    s.headword = "generated";
    s.entry = "generated\n[dZen@reItId]\n";
    for (int i = 1; i <= 30; ++i) {
        s.entry << i << ". " << wxString::FromUTF8("произведен, създаден; породен ") << i << "\n";
    }
    return s;
}

// Reads every entry once: the one of median length is typical, and the longest.
bool ChooseSamples() {
    Dictionary* d = &dictionary;
    if (!d->IsOpen() || d->Count() < 2) return false;
    std::vector<std::pair<size_t, std::int32_t>> lengths;
    for (std::int32_t slot = 0; slot + 1 < static_cast<std::int32_t>(d->Count()); ++slot) {
        d->ReadHeadword(slot);
        lengths.emplace_back(d->ReadEntryText().length(), slot);
    }
    std::sort(lengths.begin(), lengths.end());
    const auto read = [d](std::int32_t slot) {
        Sample s;
        s.headword = d->ReadHeadword(slot);
        s.entry = d->ReadEntryText();
        return s;
    };
    typical = read(lengths[lengths.size() / 2].second);
    longest = read(lengths.back().second);
    // The typical headword with its middle letters swapped, as a typing slip.
    missing = TrimToLetters(typical.headword);
    for (size_t i = missing.length() / 2; i + 1 < missing.length(); ++i) {
        wxString slip = missing;
        const wxUniChar c = slip[i];
        slip[i] = slip[i + 1];
        slip[i + 1] = c;
        if (!d->Find(slip)) {
            missing = slip;
            return true;
        }
    }
    missing = missing + "qz";
    return true;
}

void EntryPage(benchmark::State& state, const Sample* sample) {
    unsigned draw = 0;
    size_t chars = 0;
    for (auto _ : state) {
        const wxString page = BuildEntryPage(sample->entry, kAdvert, [&draw] { return ++draw; });
        chars = page.length();
        benchmark::DoNotOptimize(page.wx_str());
    }
    state.counters["entry_chars"] = static_cast<double>(sample->entry.length());
    state.counters["page_chars"] = static_cast<double>(chars);
}

// What the display does for a found word: the lookup, then the page.
void LookupAndEntryPage(benchmark::State& state, const Sample* sample) {
    unsigned draw = 0;
    for (auto _ : state) {
        wxString entry;
        dictionary.LookupEntry(sample->headword, entry);
        const wxString page = BuildEntryPage(entry, kAdvert, [&draw] { return ++draw; });
        benchmark::DoNotOptimize(page.wx_str());
    }
}

// What the display does for a word that is not found: the similar words, then the page.
void NotFoundPage(benchmark::State& state) {
    size_t similar = 0;
    for (auto _ : state) {
        wxArrayString words = dictionary.GetSimilarWords(missing);
        similar = words.size();
        const wxString page = BuildNotFoundPage(missing, words);
        benchmark::DoNotOptimize(page.wx_str());
    }
    state.counters["similar_words"] = static_cast<double>(similar);
}

wxString DefaultIndex(const char* argv0) {
    wxFileName exe(wxString::FromUTF8(argv0));
    exe.MakeAbsolute();
    return exe.GetPath() + "/dictionaries/en_bg.index";
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer wx;
    wxString index = DefaultIndex(argv[0]);
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dictionary=", 13) == 0) {
            index = wxString::FromUTF8(argv[i] + 13);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());

    if (wxFileName::FileExists(index)) dictionary = OpenDictionaryFile(index);
    if (ChooseSamples()) {
        std::printf("dictionary %s: %u entries; typical \"%s\", longest \"%s\", missing \"%s\"\n",
                    static_cast<const char*>(index.utf8_str()), dictionary.Count() - 1,
                    static_cast<const char*>(typical.headword.utf8_str()),
                    static_cast<const char*>(longest.headword.utf8_str()),
                    static_cast<const char*>(missing.utf8_str()));
        benchmark::RegisterBenchmark("EntryPage/typical", EntryPage, &typical);
        benchmark::RegisterBenchmark("EntryPage/longest", EntryPage, &longest);
        benchmark::RegisterBenchmark("LookupAndEntryPage/typical", LookupAndEntryPage, &typical);
        benchmark::RegisterBenchmark("LookupAndEntryPage/longest", LookupAndEntryPage, &longest);
        benchmark::RegisterBenchmark("NotFoundPageWithSimilarWords", NotFoundPage);
    } else {
        std::printf("no dictionary at %s: entry pages on a generated entry only\n",
                    static_cast<const char*>(index.utf8_str()));
        typical = GeneratedEntry();
        benchmark::RegisterBenchmark("EntryPage/generated", EntryPage, &typical);
    }
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
