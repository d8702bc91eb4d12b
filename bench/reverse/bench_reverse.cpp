// SPDX-License-Identifier: GPL-3.0-or-later
// Bulgarian→English on a dictionary's reverse index:
//   bench_reverse --dictionary=INDEX [benchmark flags]   lookups of keys drawn from the index
//       itself (the index search alone, and with the entries and senses read for the page) and
//       of inflected forms that go through the base-form rules;
//   bench_reverse --coverage INDEX TEXT   the share of the text's Cyrillic words that get at
//       least one English headword, as written only and with base forms.
#include <benchmark/benchmark.h>
#include <wx/ffile.h>
#include <wx/init.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dictionary/bulgarian_words.h"
#include "dictionary/dictionary.h"
#include "dictionary/reverse_index.h"

namespace {

Dictionary* g_dictionary = nullptr;
std::vector<std::string> g_keys, g_forms;

void BM_ReverseFind(benchmark::State& state) {
    ReverseIndex& reverse = *g_dictionary->Reverse();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(reverse.Find(g_keys[i++ % g_keys.size()], 60));
}

void BM_LookupBulgarianWithSenses(benchmark::State& state) {
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        BulgarianAnswer answer;
        g_dictionary->LookupBulgarian(wxString::FromUTF8(g_keys[i++ % g_keys.size()].c_str()),
                                      answer, 10);
        hits += answer.hits.size();
    }
    state.counters["hits/lookup"] = static_cast<double>(hits) / state.iterations();
}

void BM_ReverseFindInflectedForm(benchmark::State& state) {
    ReverseIndex& reverse = *g_dictionary->Reverse();
    std::size_t i = 0;
    std::string found;
    for (auto _ : state)
        benchmark::DoNotOptimize(reverse.FindWithForms(g_forms[i++ % g_forms.size()], 60, found));
}

BENCHMARK(BM_ReverseFind)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupBulgarianWithSenses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReverseFindInflectedForm)->Unit(benchmark::kMicrosecond);

int Coverage(const char* indexPath, const char* textPath) {
    Dictionary dictionary(wxString::FromUTF8(indexPath));
    if (!dictionary.Reverse()) {
        std::fprintf(stderr, "bench_reverse: no reverse index beside %s\n", indexPath);
        return 1;
    }
    wxString text;
    wxFFile file(wxString::FromUTF8(textPath), "rb");
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8)) {
        std::fprintf(stderr, "bench_reverse: cannot read %s as UTF-8\n", textPath);
        return 1;
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string bytes(utf8.data(), utf8.length());
    std::size_t tokens = 0, exact = 0, withForms = 0;
    std::string word;
    const auto count = [&] {
        const std::string key = BulgarianKey(word);
        word.clear();
        if (key.empty() || key.find(' ') != std::string::npos) return;
        ++tokens;
        std::string found;
        if (!dictionary.Reverse()->Find(key, 1).empty()) ++exact;
        if (!dictionary.Reverse()->FindWithForms(key, 1, found).empty()) ++withForms;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Cyrillic letters are two bytes starting 0xD0..0xD3; anything ASCII but '-' ends a word.
        if (c >= 0x80 || c == '-' || std::isalnum(c))
            word += bytes[i];
        else
            count();
    }
    count();
    if (tokens == 0) {
        std::fprintf(stderr, "bench_reverse: no Bulgarian word in %s\n", textPath);
        return 1;
    }
    std::printf("Bulgarian words in %s: %zu\n", textPath, tokens);
    std::printf("  found as written:      %zu (%.1f%%)\n", exact, 100.0 * exact / tokens);
    std::printf("  found with base forms: %zu (%.1f%%)\n", withForms, 100.0 * withForms / tokens);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    if (argc == 4 && std::strcmp(argv[1], "--coverage") == 0) return Coverage(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--dictionary=", 13) == 0) path = argv[i] + 13;
    if (!path) {
        std::fprintf(stderr, "usage: bench_reverse --dictionary=INDEX | --coverage INDEX TEXT\n");
        return 2;
    }
    Dictionary dictionary(wxString::FromUTF8(path));
    if (!dictionary.Reverse()) {
        std::fprintf(stderr, "bench_reverse: no reverse index beside %s\n", path);
        return 1;
    }
    g_dictionary = &dictionary;
    ReverseIndex& reverse = *dictionary.Reverse();
    std::mt19937 random(42);
    for (int i = 0; i < 4096; ++i) {
        std::string key;
        if (reverse.KeyAt(random() % reverse.RecordCount(), key)) g_keys.push_back(key);
    }
    // Forms the index does not hold as written: the definite article on each drawn key.
    for (const std::string& key : g_keys) g_forms.push_back(key + "та");
    std::printf("reverse index: %u records; %zu keys drawn\n", reverse.RecordCount(),
                g_keys.size());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
