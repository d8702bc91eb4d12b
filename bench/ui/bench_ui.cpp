// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the main window answers, on the real dictionary: from ShowWord to the page laid
// out in the translation display, and from a change of the word box's text to the redrawn
// suggestion popup. Needs an X display (bench/ui/run.sh starts Xvfb).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "fake_application.h"
#include "history/history_store.h"
#include "lookup/lookup.h"
#include "skin/skin.h"
#include "ui/orv_display.h"
#include "ui/orv_frame.h"
#include "ui/orv_input.h"
#include "ui/orv_input_list.h"
#include "ui/orv_input_list_popup.h"

namespace {

OrvFrame* frame = nullptr;

// Found words, a phrase found inside a shorter entry, and texts that are not found.
const std::vector<wxString> FoundWords = {"house", "take", "water", "go", "apple", "run"};
const std::vector<wxString> PhraseTexts = {"take after him", "look after her", "give up now"};
const std::vector<wxString> MissingTexts = {"qwertyuiop", "zzxq", "appple"};

void ShowWords(benchmark::State& state, const std::vector<wxString>& texts) {
    size_t i = 0;
    for (auto _ : state) {
        // ShowWord fills the box and sets the page, which lays it out before returning.
        frame->ShowWord(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(frame->Display()->GetInternalRepresentation());
    }
}

void BM_ShowWordFound(benchmark::State& state) {
    ShowWords(state, FoundWords);
}
void BM_ShowWordShortenedPhrase(benchmark::State& state) {
    ShowWords(state, PhraseTexts);
}
void BM_ShowWordNotFound(benchmark::State& state) {
    ShowWords(state, MissingTexts);
}

// One text change as typing makes it: the prefix lookup, the popup's new items and size, and
// the popup painted at once.
void BM_SuggestionRefresh(benchmark::State& state) {
    OrvInput* input = frame->Input();
    const std::vector<wxString> texts = {"ta", "tak", "ho", "hou", "wa", "wat"};
    size_t i = 0;
    for (auto _ : state) {
        input->SetValue(texts[i++ % texts.size()]);
        if (OrvInputListPopup* popup = input->GetPopup()) popup->Update();
    }
    input->ClosePopup();
}

// The page of kept words with the store at its default limit of 10,000: read, composed and laid
// out.
void BM_OpenHistoryPage(benchmark::State& state) {
    for (auto _ : state) {
        frame->Display()->ShowHistoryPage(false);
        benchmark::DoNotOptimize(frame->Display()->GetInternalRepresentation());
    }
}

BENCHMARK(BM_OpenHistoryPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowWordFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowWordShortenedPhrase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowWordNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuggestionRefresh)->Unit(benchmark::kMillisecond);

wxString DictionaryPath() {
    const wxString dir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    return dir + "/dictionaries/en_bg.index";
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    setenv("GDK_BACKEND", "x11", 1);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_ui: cannot initialise the GUI (no X display?)\n");
        return 1;
    }
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxEventLoopGuarantor activeLoop;
        Dictionary dictionary = OpenDictionaryFile(DictionaryPath());
        if (!dictionary.IsOpen()) {
            std::fprintf(stderr, "bench_ui: no dictionary at %s\n",
                         static_cast<const char*>(DictionaryPath().utf8_str()));
            return 1;
        }
        Lookup lookup(std::move(dictionary));
        // Nothing leaves a benchmark: the application is the tests' fake, the skin an empty one.
        FakeApplication app;
        const Skin skin;
        // A full history in a file of its own, switched off while the other benchmarks run.
        char dir[] = "/var/tmp/orvik-bench-ui-XXXXXX";
        if (!mkdtemp(dir)) return 1;
        const std::string historyPath = std::string(dir) + "/history.sqlite";
        std::string notice;
        auto history = HistoryStore::Open(historyPath, HistoryStore::kDefaultLimit, &notice);
        if (!history) {
            std::fprintf(stderr, "bench_ui: %s\n", notice.c_str());
            return 1;
        }
        for (std::size_t i = 0; i < HistoryStore::kDefaultLimit; ++i)
            history->Record({"word" + std::to_string(i), "word", "en_bg", "", 1});
        for (std::size_t i = 0; i < 50; ++i)
            history->SetFavourite({"favourite" + std::to_string(i), "", "en_bg", "", 1}, true);
        history->SetRecording(false);
        frame = new OrvFrame(
            nullptr, 6001, "orvik bench",
            FrameContext{app, lookup, skin, nullptr, PageColours(), nullptr, history.get()});
        frame->SetSize(100, 100, 420, 480);
        frame->View()->SetSize(frame->GetClientSize());
        new OrvInput(frame->View(), 0, 150);
        frame->Input()->Move(10, 10);
        new OrvDisplay(frame->View());
        frame->Display()->SetSize(0, 60, 400, 400);
        frame->Show();
        wxTheApp->Yield(true);

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();

        frame->Destroy();
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        history.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) unlink((historyPath + suffix).c_str());
        rmdir(dir);
    }
    wxEntryCleanup();
    return 0;
}
