// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a word on a store at its limit of 10,000 (the insert, the trim and the commit that the
// idle time after each page pays), reading the whole store back, and composing the page of kept
// words from it. The store is a file in a temporary directory, on the disk the user's would be.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "history/history_store.h"
#include "pages/history_page.h"

namespace {

std::string g_dir;

std::unique_ptr<HistoryStore> FullStore(const std::string& name) {
    const std::string path = g_dir + "/" + name;
    std::string notice;
    auto store = HistoryStore::Open(path, HistoryStore::kDefaultLimit, &notice);
    if (!store) std::fprintf(stderr, "bench_history: %s\n", notice.c_str());
    if (store && store->HistorySize() < HistoryStore::kDefaultLimit)
        for (std::size_t i = 0; i < HistoryStore::kDefaultLimit; ++i)
            store->Record({"word" + std::to_string(i), "word" + std::to_string(i), "en_bg",
                           i % 3 ? "" : "A sentence in which the word was met, as it was selected.",
                           static_cast<std::int64_t>(i)});
    return store;
}

void BM_RecordOnAFullStore(benchmark::State& state) {
    auto store = FullStore("record.sqlite");
    std::size_t i = 0;
    for (auto _ : state)
        store->Record({"new" + std::to_string(i++), "new", "en_bg", "The sentence around it.", 1});
    state.counters["kept"] = static_cast<double>(store->HistorySize());
}

void BM_ReadAllKeptWords(benchmark::State& state) {
    auto store = FullStore("read.sqlite");
    for (auto _ : state) benchmark::DoNotOptimize(store->History().size());
}

void BM_ComposeHistoryPage(benchmark::State& state) {
    auto store = FullStore("page.sqlite");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BuildHistoryPage(store->Favourites(), store->History(), wxString()).length());
}

BENCHMARK(BM_RecordOnAFullStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAllKeptWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeHistoryPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/var/tmp/orvik-bench-history-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    g_dir = pattern;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* name : {"record.sqlite", "read.sqlite", "page.sqlite"}) {
        const std::string path = g_dir + "/" + name;
        for (const char* suffix : {"", "-wal", "-shm"}) unlink((path + suffix).c_str());
    }
    rmdir(g_dir.c_str());
    return 0;
}
