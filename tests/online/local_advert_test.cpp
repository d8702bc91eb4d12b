// SPDX-License-Identifier: GPL-3.0-or-later
// The advert fetch with a local advert program, run the way the program runs it: from worker
// threads while the GUI event loop is running on the main thread.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "online/fetch_ad_thread.h"
#include "online/online.h"
#include "peer_process.h"
#include "service_peer.h"
#include "service_thread_tally.h"

using namespace std::chrono_literals;

namespace {

// Keeps the GUI event loop turning until `count` service threads have finished.
bool WaitDispatching(std::uint64_t count, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (FinishedServiceThreads() < count) {
        if (std::chrono::steady_clock::now() > end) return false;
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::string AdvertSourcePath() {
    const char* build = std::getenv("ORVIK_BUILD_DIR");
    return std::string(build ? build : ".") + "/tests/orvik_test_advert_source";
}

// Each test with its own HOME and runtime directory (the lock file and the socket).
class LocalAdvert : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("HOME", home.Utf8Path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.Utf8Path().c_str(), 1);
        logPath = dir.Utf8Path() + "/source.log";
    }

    std::unique_ptr<PeerProcess> StartSource(const std::string& mode,
                                             const std::string& text = "") {
        std::vector<std::string> args = {AdvertSourcePath(), mode, logPath};
        if (!text.empty()) args.push_back(text);
        auto source = std::make_unique<PeerProcess>(args);
        EXPECT_EQ(source->FirstLine(), "ready");
        return source;
    }

    std::string SourceLog() const { return ReadWholeFile(logPath); }

    // One fetch into a slot holding "pending"; returns what the slot holds afterwards.
    wxString FetchOnce() {
        const std::shared_ptr<AdvertSlot> slot = AdvertSlot::Create();
        slot->Store("pending");
        const std::uint64_t before = FinishedServiceThreads();
        slot->StartAdvertFetch();
        EXPECT_TRUE(WaitDispatching(before + 1, 30s));
        return slot->TakeText();
    }

    TempDir home, dir;
    std::string logPath;
};

const std::string AdvertText = "Реклама: <b>речник</b> &amp; още";
const std::string ServiceText = "Ново&д";

}  // namespace

TEST_F(LocalAdvert, AnsweringSourceIsUsedInsteadOfTheService) {
    ServicePeer service("advert-1251");
    service.Use();
    auto source = StartSource("answer", AdvertText);
    // The reply is the program's own text: no entity is replaced.
    EXPECT_EQ(FetchOnce(), wxString::FromUTF8(AdvertText.c_str()));
    EXPECT_EQ(SourceLog(), "connect fetchad\nrequest fetchad fetchad 1\n");
    EXPECT_TRUE(service.Requests().empty());
}

// The lock lies beside the program's own lock and socket, where the fetch finds the advert
// program by it, and leaves the home directory alone.
TEST_F(LocalAdvert, TheLockLivesInTheRuntimeDirectoryNotInHome) {
    ServicePeer service("advert-1251");
    service.Use();
    auto source = StartSource("answer", AdvertText);
    EXPECT_TRUE(wxFileExists(dir.File(AdvertServerLockName)));
    EXPECT_EQ(FetchOnce(), wxString::FromUTF8(AdvertText.c_str()));
    EXPECT_TRUE(wxDir(home.Path()).IsOpened());
    EXPECT_FALSE(wxDir(home.Path()).HasFiles()) << "a file left in HOME";
    EXPECT_FALSE(wxDir(home.Path()).HasSubDirs());
}

TEST_F(LocalAdvert, SourceWithoutDataLeavesSlotAndService) {
    ServicePeer service("advert-1251");
    service.Use();
    auto source = StartSource("nodata");
    EXPECT_EQ(FetchOnce(), "pending");
    EXPECT_EQ(SourceLog(), "connect fetchad\nrequest fetchad fetchad 1\n");
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(LocalAdvert, StalledSourceIsGivenUpWithoutHoldingUpLaterFetches) {
    ServicePeer service("advert-1251");
    service.Use("user-7", 2.0);
    auto source = StartSource("stall");
    // The conversation was made, so the service is not asked; the wait ends at the time limit.
    EXPECT_EQ(FetchOnce(), "pending");
    EXPECT_TRUE(service.Requests().empty());
    // The lock is free again. The stalled program cannot even take a new conversation now, so
    // the next fetch counts it as unreachable and asks the service.
    EXPECT_EQ(FetchOnce(), wxString::FromUTF8(ServiceText.c_str()));
    EXPECT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(SourceLog(), "connect fetchad\nrequest fetchad fetchad 1\n");
}

TEST_F(LocalAdvert, UnreachableSourceFallsBackToTheService) {
    struct Case {
        const char* mode;  // empty: no source at all
        const char* log;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"lock-only", ""}, Case{"refuse", "connect fetchad\n"}}) {
        SCOPED_TRACE(c.mode);
        ServicePeer service("advert-1251");
        service.Use();
        std::unique_ptr<PeerProcess> source;
        if (*c.mode) source = StartSource(c.mode);
        EXPECT_EQ(FetchOnce(), wxString::FromUTF8(ServiceText.c_str()));
        EXPECT_EQ(SourceLog(), c.log);
        EXPECT_EQ(service.Requests().size(), 1u);
        if (source) source->Stop();
        std::remove(logPath.c_str());
    }
}

TEST_F(LocalAdvert, FetchesAskedForTogetherMakeOneConversation) {
    ServicePeer service("advert-1251");
    service.Use();
    auto source = StartSource("answer", AdvertText);
    const std::shared_ptr<AdvertSlot> slot = AdvertSlot::Create();
    const std::uint64_t before = FinishedServiceThreads();
    // Twelve pages while the first fetch runs: one conversation.
    for (int i = 0; i < 12; ++i) slot->StartAdvertFetch();
    ASSERT_TRUE(WaitDispatching(before + 1, 30s));
    EXPECT_FALSE(WaitDispatching(before + 2, 1s));
    EXPECT_EQ(slot->TakeText(), wxString::FromUTF8(AdvertText.c_str()));
    const std::string once = "connect fetchad\nrequest fetchad fetchad 1\n";
    EXPECT_EQ(SourceLog(), once);
    // Once it has ended, the next page's fetch runs.
    slot->StartAdvertFetch();
    ASSERT_TRUE(WaitDispatching(before + 2, 30s));
    EXPECT_EQ(SourceLog(), once + once);
    EXPECT_TRUE(service.Requests().empty());
}

namespace {

int testResult = 1;

}  // namespace

// Runs the tests inside the GUI event loop, as the program's own fetches run.
class TestApp : public wxApp {
  public:
    bool OnInit() override {
        CallAfter([this] {
            testResult = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        return true;
    }
};

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A wxWidgets assertion anywhere, on any thread, is a fault of the code under test (such
    // as using a socket in a way that library allows only on the main thread).
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str(), line) << func << ": " << cond << " " << msg;
    });
    TempDir home;
    setenv("HOME", home.Utf8Path().c_str(), 1);
    wxApp::SetInstance(new TestApp);
    wxEntry(argc, argv);
    return testResult;
}
