// SPDX-License-Identifier: GPL-3.0-or-later
// Lookup speed of the dictionary engine on the FreeDict data and on a generated
// 1,000,000-entry dictionary, beside the same binary search over memory-mapped files.
//
//   bench_dictionary [--freedict=INDEX] [--generated=INDEX] [Google Benchmark options]
//   bench_dictionary --peak-memory INDEX LOOKUPS   (prints the peak resident memory after
//                                                   LOOKUPS lookups, in a process of its own)
#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/letters.h"
#include "mapped_dictionary.h"

namespace {

// Words to look up in one dictionary, all taken from the dictionary itself.
struct Workload {
    std::string name;
    wxString indexPath;
    std::vector<wxString> present;    // headwords spread over the whole dictionary
    std::vector<wxString> absent;     // the same with one letter changed, not in the dictionary
    std::vector<wxString> misspelt;   // headwords with two letters swapped, not in it
    std::vector<wxString> inflected;  // headwords with -s or -ed added, not in it
    wxString phrase;                  // three words of which only the first is a headword
    wxString prefix;                  // two letters
};

const size_t Samples = 64;

bool IsPlainWord(const wxString& s) {
    if (s.length() < 5) return false;
    for (wxUniChar c : s) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

bool PrepareWorkload(Workload& w) {
    Dictionary d(w.indexPath);
    if (!d.IsOpen() || d.Count() < 1000) return false;
    const std::uint32_t entries = d.Count() - 1;
    for (std::uint32_t slot = 7; w.present.size() < Samples && slot < entries;
         slot += entries / (Samples * 2)) {
        const wxString h = d.ReadHeadword(static_cast<std::int32_t>(slot));
        if (!IsPlainWord(h)) continue;
        w.present.push_back(h);
        wxString absent = h;
        for (wxChar c = 'q'; c <= 'z'; ++c) {
            absent[absent.length() / 2] = c;
            if (!d.Find(absent)) break;
        }
        if (!d.Find(absent)) w.absent.push_back(absent);
        wxString swapped = h;
        const size_t i = h.length() / 2;
        swapped[i] = h[i - 1];
        swapped[i - 1] = h[i];
        if (!d.Find(swapped)) w.misspelt.push_back(swapped);
        // A plural that the -s rule undoes (not after s, x, y, z or h, which take -es or -ies).
        if (wxString("sxyzh").Find(h.Last()) == wxNOT_FOUND && !d.Find(h + "s"))
            w.inflected.push_back(h + "s");
        if (w.phrase.empty() && !d.Find(h + "qux") && !d.Find(h + "quxzorv"))
            w.phrase = h + " qux zorv";
    }
    w.prefix = "co";
    return !w.present.empty() && !w.absent.empty() && !w.misspelt.empty() && !w.inflected.empty() &&
           !w.phrase.empty();
}

void EngineFind(benchmark::State& state, const Workload* w, bool present) {
    Dictionary d(w->indexPath);
    const std::vector<wxString>& words = present ? w->present : w->absent;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += d.Find(words[i++ % words.size()]);
    }
    if (found != (present ? i : 0)) state.SkipWithError("lookups gave wrong results");
}

void MappedFind(benchmark::State& state, const Workload* w, bool present) {
    MappedDictionary d(w->indexPath);
    const std::vector<wxString>& words = present ? w->present : w->absent;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += d.Find(words[i++ % words.size()]);
    }
    if (found != (present ? i : 0)) state.SkipWithError("lookups gave wrong results");
}

void EngineLookupPhrase(benchmark::State& state, const Workload* w) {
    Dictionary d = OpenDictionaryFile(w->indexPath);
    const WordList words(w->phrase);
    for (auto _ : state) {
        wxString entry;
        const LookupResult r = d.LookupPhrase(words, entry);
        if (r != LookupShortened) state.SkipWithError("the phrase did not shorten");
        benchmark::DoNotOptimize(entry);
    }
}

// A long selection (Ctrl+A on a page): words of the dictionary one after the other, of which
// only the first is found. The first lookup also reads through the headwords once.
void EngineLongSelection(benchmark::State& state, const Workload* w) {
    Dictionary d = OpenDictionaryFile(w->indexPath);
    const auto count = static_cast<size_t>(state.range(0));
    wxString text;
    for (size_t i = 0; i < count; ++i)
        text << (i == 0 ? "" : " ") << (i % 3 == 0 ? w->present[i % w->present.size()] : "qux");
    const WordList words(text);
    d.MaxHeadwordLetters();
    for (auto _ : state) {
        wxString entry;
        if (d.LookupPhrase(words, entry) != LookupShortened)
            state.SkipWithError("the selection did not shorten to its first word");
        benchmark::DoNotOptimize(entry);
    }
}

// Opening, which reads the index and text through once to check that the word index and forms
// file were made from them.
void EngineOpen(benchmark::State& state, const Workload* w) {
    for (auto _ : state) {
        Dictionary d(w->indexPath);
        if (!d.Words()) state.SkipWithError("the word index was not taken");
    }
}

// The one read through the headwords that bounds the phrases worth trying.
void EngineLongestHeadword(benchmark::State& state, const Workload* w) {
    for (auto _ : state) {
        Dictionary d(w->indexPath);
        benchmark::DoNotOptimize(d.MaxHeadwordLetters());
    }
}

void EnginePrefixMatches(benchmark::State& state, const Workload* w) {
    Dictionary d(w->indexPath);
    for (auto _ : state) {
        const wxArrayString list = d.PrefixMatches(w->prefix);
        if (list.size() != 10) state.SkipWithError("expected 10 suggestions");
        benchmark::DoNotOptimize(list);
    }
}

void EngineSimilarWords(benchmark::State& state, const Workload* w) {
    Dictionary d(w->indexPath);
    size_t i = 0;
    for (auto _ : state) {
        const wxArrayString list = d.SimilarWords(w->misspelt[i++ % w->misspelt.size()]);
        benchmark::DoNotOptimize(list);
    }
}

// The display's lookup of a word that is found only through its base form.
void EngineBaseForm(benchmark::State& state, const Workload* w) {
    Dictionary d = OpenDictionaryFile(w->indexPath);
    size_t i = 0, found = 0;
    for (auto _ : state) {
        wxString entry, note;
        found += d.LookupPhrase(WordList(w->inflected[i++ % w->inflected.size()]), entry, &note) ==
                 LookupFound;
    }
    if (found != i) state.SkipWithError("an inflected word was not found");
}

void Register(const Workload* w) {
    const std::string n = "/" + w->name;
    auto add = [](const std::string& name, auto fn) {
        benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMicrosecond);
    };
    add("Find/present" + n, [w](benchmark::State& s) { EngineFind(s, w, true); });
    add("MmapFind/present" + n, [w](benchmark::State& s) { MappedFind(s, w, true); });
    add("Find/absent" + n, [w](benchmark::State& s) { EngineFind(s, w, false); });
    add("MmapFind/absent" + n, [w](benchmark::State& s) { MappedFind(s, w, false); });
    add("LookupPhrase/three-words-shortened" + n,
        [w](benchmark::State& s) { EngineLookupPhrase(s, w); });
    add("PrefixMatches/two-letters" + n, [w](benchmark::State& s) { EnginePrefixMatches(s, w); });
    add("SimilarWords/misspelt" + n, [w](benchmark::State& s) { EngineSimilarWords(s, w); });
    add("LookupPhrase/base-form" + n, [w](benchmark::State& s) { EngineBaseForm(s, w); });
    benchmark::RegisterBenchmark(("LookupPhrase/long-selection" + n).c_str(),
                                 [w](benchmark::State& s) { EngineLongSelection(s, w); })
        ->Unit(benchmark::kMillisecond)
        ->Arg(1024)
        ->Arg(8192)
        ->Arg(65536);
    add("Open/checking-the-companions" + n, [w](benchmark::State& s) { EngineOpen(s, w); });
    add("MaxHeadwordLetters/open-and-read-through" + n,
        [w](benchmark::State& s) { EngineLongestHeadword(s, w); });
}

long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// What the translation display does for each word: the phrase lookup, and the similar words
// when nothing is found; the word box asks for suggestions as the word is typed.
int PeakMemory(const wxString& indexPath, unsigned long lookups) {
    Dictionary dictionary = OpenDictionaryFile(indexPath);
    Dictionary* d = &dictionary;
    if (!d->IsOpen()) {
        std::fprintf(stderr, "bench_dictionary: cannot open %s\n",
                     static_cast<const char*>(indexPath.utf8_str()));
        return 2;
    }
    const std::uint32_t entries = d->Count() - 1;
    std::uint64_t seed = 12345;
    unsigned long found = 0;
    for (unsigned long i = 0; i < lookups; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        wxString word;
        if (i % 2 == 0) {
            word = d->ReadHeadword(static_cast<std::int32_t>((seed >> 33) % entries));
        } else {
            for (int k = 0; k < 3 + static_cast<int>((seed >> 20) % 6); ++k)
                word += static_cast<wxChar>('a' + (seed >> (5 * k)) % 26);
        }
        wxString entry;
        if (d->LookupPhrase(WordList(word), entry) != LookupNotFound) {
            ++found;
        } else {
            benchmark::DoNotOptimize(d->GetSimilarWords(word));
        }
        benchmark::DoNotOptimize(d->GetPrefixMatches(word.Left(2)));
    }
    std::printf("peak_kib=%ld lookups=%lu found=%lu dictionary=%s\n", PeakResidentKiB(), lookups,
                found, static_cast<const char*>(indexPath.utf8_str()));
    return 0;
}

wxString BesideExecutable(const char* argv0, const char* relative) {
    wxFileName exe(wxString::FromUTF8(argv0));
    exe.MakeAbsolute();
    return exe.GetPath() + "/" + relative;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    if (argc >= 2 && std::strcmp(argv[1], "--peak-memory") == 0) {
        if (argc != 4) {
            std::fputs("Usage: bench_dictionary --peak-memory INDEX LOOKUPS\n", stderr);
            return 2;
        }
        return PeakMemory(wxString::FromUTF8(argv[2]), std::strtoul(argv[3], nullptr, 10));
    }

    auto freedict = std::make_unique<Workload>();
    freedict->name = "freedict";
    freedict->indexPath = BesideExecutable(argv[0], "dictionaries/en_bg.index");
    auto generated = std::make_unique<Workload>();
    generated->name = "generated1m";
    generated->indexPath = BesideExecutable(argv[0], "bench-data/gen1m/en_bg.index");

    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--freedict=", 11) == 0) {
            freedict->indexPath = wxString::FromUTF8(argv[i] + 11);
        } else if (std::strncmp(argv[i], "--generated=", 12) == 0) {
            generated->indexPath = wxString::FromUTF8(argv[i] + 12);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    int registered = 0;
    for (Workload* w : {freedict.get(), generated.get()}) {
        if (PrepareWorkload(*w)) {
            Register(w);
            ++registered;
        } else {
            std::fprintf(stderr, "bench_dictionary: skipping %s (%s missing or too small)\n",
                         w->name.c_str(), static_cast<const char*>(w->indexPath.utf8_str()));
        }
    }
    if (registered == 0) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
