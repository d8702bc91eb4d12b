// SPDX-License-Identifier: GPL-3.0-or-later
// The service threads against a real XML-RPC server on loopback (Python's xmlrpc.server,
// scripted per test), and the pieces they are made of.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "online/fetch_ad_thread.h"
#include "online/online.h"
#include "online/report_limit.h"
#include "online/service_call.h"
#include "online/service_worker.h"
#include "peer_process.h"
#include "process_status.h"
#include "service_peer.h"
#include "service_thread_tally.h"

using namespace std::chrono_literals;

namespace {

// wxWidgets for the whole run, with HOME and the runtime directory in a private directory: the
// presence test for the local advert program leaves its lock file there, and none runs.
class WxEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        home = std::make_unique<TempDir>();
        setenv("HOME", home->Path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", home->Path().c_str(), 1);
        ASSERT_TRUE(wxInitialize());
    }
    // wx is left initialised: a thread of the last test may still be unwinding.

  private:
    std::unique_ptr<TempDir> home;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

std::string Utf8(const wxString& s) {
    return std::string(s.utf8_str());
}

// Starts a thread through `start` and waits until it has finished.
template <typename Start>
void RunAndWait(Start start) {
    const std::uint64_t before = FinishedServiceThreads();
    start();
    ASSERT_TRUE(WaitForFinishedServiceThreads(before + 1, 30s)) << "thread did not finish";
}

}  // namespace

TEST(ServiceHostSetting, ParsesHostAndOptionalPort) {
    struct Case {
        const char* setting;
        bool ok;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"services.orvik.org", true, "services.orvik.org", 80},
        {"127.0.0.1:8080", true, "127.0.0.1", 8080},
        {"  example.net:81 ", true, "example.net", 81},
        {"", false, "before", 1},
        {":80", false, "before", 1},
        {"host:", false, "before", 1},
        {"host:0", false, "before", 1},
        {"host:65536", false, "before", 1},
        {"host:8a", false, "before", 1},
        {"host:+80", false, "before", 1},
        {"two words", false, "before", 1},
        {"host/evil", false, "before", 1},
        {"user@host", false, "before", 1},
        {"host\r\nX-Injected: 1", false, "before", 1},
    };
    for (const Case& c : cases) {
        ServiceEndpoint endpoint;
        endpoint.host = "before";
        endpoint.port = 1;
        EXPECT_EQ(ParseServiceHost(c.setting, endpoint), c.ok) << c.setting;
        EXPECT_EQ(endpoint.host, c.host) << c.setting;
        EXPECT_EQ(endpoint.port, c.port) << c.setting;
    }
}

TEST(WireString, CutsAt127BytesOnACharacterBoundary) {
    struct Case {
        wxString text;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"hello", 5},
        {wxString('a', 127), 127},
        {wxString('a', 200), 127},
        // Two bytes a letter: 63 whole letters fit, the 64th would need bytes 127 and 128.
        {wxString(wxUniChar(0x434), 100), 126},
        {wxString('a', 126) + wxUniChar(0x434), 126},
        {wxString('a', 125) + wxUniChar(0x434), 127},
        // Three bytes a character.
        {wxString('a', 125) + wxUniChar(0x20AC), 125},
    };
    for (const Case& c : cases) {
        const std::string wire = ToWireString(c.text);
        EXPECT_EQ(wire.size(), c.bytes) << c.text;
        // What is sent is valid UTF-8 and the start of the text.
        const wxString back = wxString::FromUTF8(wire.data(), wire.size());
        EXPECT_EQ(back.length() == 0, wire.empty()) << c.text;
        EXPECT_TRUE(c.text.StartsWith(back)) << c.text;
    }
}

TEST(ServiceAdvert, DecodesWindows1251AndEntities) {
    struct Case {
        std::string bytes;
        wxString text;
    };
    const Case cases[] = {
        {"\xCD\xEE\xE2\xEE&amp;&#1076;", wxString::FromUTF8("Ново&д")},
        {"<b>Sale</b> &lt;now&gt;", "<b>Sale</b> <now>"},
        {"", ""},
        // References to no character at all become the replacement character.
        {"a&#x110000;b&#1114112;c&#xD800;", wxString::FromUTF8("a\uFFFDb\uFFFDc\uFFFD")},
    };
    static int asserts = 0;
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; });
    for (const Case& c : cases) EXPECT_EQ(DecodeServiceAdvert(c.bytes), c.text) << c.bytes;
    // A local advert's UTF-8 holding U+124762.
    EXPECT_EQ(DecodeLocalAdvert("x\xF4\xA4\x9D\xA2y", 6), wxString::FromUTF8("x\uFFFDy"));
    wxSetAssertHandler(previous);
    EXPECT_EQ(asserts, 0);
}

TEST(AdvertDecoding, LongAdvertsAreCutBeforeDecoding) {
    const std::string service(60 * 1024, 'a');
    EXPECT_EQ(DecodeServiceAdvert(service), wxString('a', kAdvertMaxDecodedBytes));

    // A UTF-8 reply cut in the middle of a letter stays UTF-8, one letter shorter.
    std::string local = "x";
    for (int i = 0; i < 10000; ++i) local += "\xD0\xB4";  // д
    local += std::string(3, '\0');
    const wxString text = DecodeLocalAdvert(local.data(), local.size());
    EXPECT_EQ(text, "x" + wxString(wxUniChar(0x434), kAdvertMaxDecodedBytes / 2 - 1));
    // Windows-1251 and short replies as before.
    EXPECT_EQ(DecodeLocalAdvert("\xCD\xEE\xE2\xEE\0", 5), wxString::FromUTF8("Ново"));
}

TEST(AdvertSlotText, TakeTextEmptiesTheSlot) {
    const std::shared_ptr<AdvertSlot> slot = AdvertSlot::Create();
    EXPECT_EQ(slot->TakeText(), "");
    slot->Store("first");
    slot->Store("second");  // the last fetch to finish wins
    EXPECT_EQ(slot->TakeText(), "second");
    EXPECT_EQ(slot->TakeText(), "");
}

TEST(UpdateCheck, OnlyTheBooleanTrueMeansANewerVersion) {
    struct Case {
        const char* answer;
        bool expected;
    };
    const Case cases[] = {
        {"true", true}, {"false", false}, {"yes", false},
        {"one", false}, {"fault", false}, {"malformed", false},
    };
    for (const Case& c : cases) {
        ServicePeer service(c.answer);
        ASSERT_GT(service.Port(), 0);
        service.Use("user-7");
        std::atomic<bool> updateAvailable{false};
        RunAndWait([&] { StartUpdateCheck(updateAvailable); });
        EXPECT_EQ(updateAvailable, c.expected) << c.answer;
        const auto requests = service.Requests();
        ASSERT_EQ(requests.size(), 1u) << c.answer;
        EXPECT_EQ(requests[0],
                  R"({"path": "/services/check_for_update/", "method": "check_for_update", )"
                  R"("params": ["user-7", "0.92"], "bytes": [6, 4]})");
    }
}

TEST(UpdateCheck, NoServiceLeavesTheFlag) {
    UseEndpoint("127.0.0.1", UnusedPort(), "user-7", 20.0);
    std::atomic<bool> updateAvailable{false};
    RunAndWait([&] { StartUpdateCheck(updateAvailable); });
    EXPECT_FALSE(updateAvailable);
}

TEST(MissingWordReport, SendsTheWordCutToWholeCharacters) {
    struct Case {
        wxString word;
        wxString sent;
        int bytes;
    };
    const wxString cyrillic(wxUniChar(0x434), 100);
    const Case cases[] = {
        {"hello", "hello", 5},
        {wxString('a', 200), wxString('a', 127), 127},
        {cyrillic, cyrillic.Left(63), 126},
        // Markup and quotes travel as plain characters of the string.
        {"a<b>&\"c", "a<b>&\\\"c", 7},
    };
    for (const Case& c : cases) {
        ServicePeer service("true");
        service.Use("user-7");
        RunAndWait([&] { StartMissingWordReport(c.word); });
        const auto requests = service.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], R"({"path": "/services/report_word/", "method": "report_word", )"
                               R"("params": ["user-7", ")" +
                                   Utf8(c.sent) + R"("], "bytes": [6, )" + std::to_string(c.bytes) +
                                   "]}");
    }
}

TEST(ReportLimit, EachWordOnceADayAndADaysWorthAtMost) {
    struct Step {
        const char* word;
        std::int64_t day;
        bool admitted;
    };
    const Step steps[] = {
        {"apple", 100, true},
        {"apple", 100, false},
        {"pear", 100, true},
        {"apple", 101, true},
        {"pear", 101, true},
        {"pear", 101, false},
        {"Apple", 101, true},  // a different word on
                               // the wire
        {"apple", 100, true},  // a clock set back is another day too
    };
    ReportLimit limit;
    for (const Step& s : steps)
        EXPECT_EQ(limit.Admit(s.word, s.day), s.admitted) << s.word << " on day " << s.day;

    for (std::size_t n = 0; n < kMaxWordReportsPerDay; ++n)
        ASSERT_TRUE(limit.Admit("w" + std::to_string(n), 7)) << n;
    EXPECT_FALSE(limit.Admit("one too many", 7));
    EXPECT_TRUE(limit.Admit("one too many", 8));
}

TEST(MissingWordReport, AFloodIsBoundedAndEachWordReportedOnce) {
    ServicePeer service("gated");
    service.Use("user-7", 60.0);
    // The worker's first call waits at the service while the flood comes.
    const std::uint64_t finishedBefore = FinishedServiceThreads();
    StartMissingWordReport("first");
    ASSERT_TRUE(service.WaitForRequests(1, 20s));
    const int threadsBefore = ProcessStatusValue("Threads:");

    // Six hundred distinct words of 4 KB, each looked up three times over.
    const auto word = [](int i) { return wxString::Format("flood%03d-", i) + wxString('x', 4096); };
    const int kWords = 600;
    for (int i = 0; i < kWords; ++i)
        for (int again = 0; again < 3; ++again) StartMissingWordReport(word(i));
    EXPECT_EQ(PendingServiceCalls(), kMaxQueuedServiceCalls + 1);
    EXPECT_EQ(ProcessStatusValue("Threads:"), threadsBefore);

    service.OpenGate();
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (PendingServiceCalls() > 0 && std::chrono::steady_clock::now() < end) wxMilliSleep(20);
    ASSERT_EQ(PendingServiceCalls(), 0u);
    // The call under way, then the newest words that were waiting, each once, in order.
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), kMaxQueuedServiceCalls + 1);
    EXPECT_NE(requests[0].find(R"("params": ["user-7", "first"])"), std::string::npos);
    for (std::size_t i = 1; i < requests.size(); ++i) {
        const int expected = kWords - 1 - int(kMaxQueuedServiceCalls) + int(i);
        EXPECT_NE(requests[i].find("\"" + Utf8(ToWireString(word(expected))) + "\""),
                  std::string::npos)
            << requests[i];
    }
    // One worker did it all.
    EXPECT_TRUE(WaitForFinishedServiceThreads(finishedBefore + 1, 30s));
    EXPECT_EQ(FinishedServiceThreads(), finishedBefore + 1);
}

TEST(FetchAd, StoresTheDecodedAdvert) {
    ServicePeer service("advert-1251");
    service.Use("user-7");
    const std::shared_ptr<AdvertSlot> slot = AdvertSlot::Create();
    RunAndWait([&] { slot->StartAdvertFetch(); });
    EXPECT_EQ(slot->TakeText(), wxString::FromUTF8("Ново&д"));
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], R"({"path": "/services/fetch_ad/", "method": "fetch_ad", )"
                           R"("params": ["user-7"], "bytes": [6]})");
}

TEST(FetchAd, FailedCallsLeaveThePendingText) {
    for (const char* answer : {"fault", "malformed", "one", "true"}) {
        ServicePeer service(answer);
        service.Use();
        const std::shared_ptr<AdvertSlot> slot = AdvertSlot::Create();
        slot->Store("pending");
        RunAndWait([&] { slot->StartAdvertFetch(); });
        EXPECT_EQ(service.Requests().size(), 1u) << answer;
        EXPECT_EQ(slot->TakeText(), "pending") << answer;
    }
    UseEndpoint("127.0.0.1", UnusedPort(), "user-7", 20.0);
    const std::shared_ptr<AdvertSlot> slot = AdvertSlot::Create();
    slot->Store("pending");
    RunAndWait([&] { slot->StartAdvertFetch(); });
    EXPECT_EQ(slot->TakeText(), "pending");
}

TEST(FetchAd, AHangingServiceNeverHoldsUpTheCaller) {
    ServicePeer service("hang");
    service.Use("user-7", 2.0);
    const std::shared_ptr<AdvertSlot> slot = AdvertSlot::Create();
    slot->Store("pending");
    const std::uint64_t before = FinishedServiceThreads();
    slot->StartAdvertFetch();
    // Back here while the request is stuck at the service.
    ASSERT_TRUE(service.WaitForRequests(1, 10s));
    EXPECT_EQ(FinishedServiceThreads(), before);
    EXPECT_EQ(slot->TakeText(), "pending");
    // The call's time limit ends the thread; the slot is left alone.
    slot->Store("pending");
    ASSERT_TRUE(WaitForFinishedServiceThreads(before + 1, 30s));
    EXPECT_EQ(slot->TakeText(), "pending");
}

TEST(FetchAd, ARunningFetchKeepsADroppedSlotAlive) {
    ServicePeer service("hang");
    service.Use("user-7", 30.0);
    std::shared_ptr<AdvertSlot> slot = AdvertSlot::Create();
    const std::weak_ptr<AdvertSlot> watch = slot;
    const std::uint64_t before = FinishedServiceThreads();
    slot->StartAdvertFetch();
    ASSERT_TRUE(service.WaitForRequests(1, 10s));
    slot.reset();  // as at exit
    EXPECT_FALSE(watch.expired());
    // The service goes away; the thread finishes and lets go of the slot last.
    service.Stop();
    ASSERT_TRUE(WaitForFinishedServiceThreads(before + 1, 30s));
    EXPECT_TRUE(watch.expired());
}

TEST(FetchAd, PagesShownWhileAFetchHangsStartNoOther) {
    ServicePeer service("hang");
    service.Use("user-7", 3.0);
    const std::shared_ptr<AdvertSlot> slot = AdvertSlot::Create();
    const int threadsBefore = ProcessStatusValue("Threads:");
    const std::uint64_t before = FinishedServiceThreads();
    slot->StartAdvertFetch();
    ASSERT_TRUE(service.WaitForRequests(1, 10s));
    // Two hundred entry pages while the service keeps the first fetch waiting.
    for (int page = 0; page < 200; ++page) {
        EXPECT_EQ(slot->TakeText(), "");
        slot->StartAdvertFetch();
    }
    EXPECT_TRUE(slot->IsFetching());
    EXPECT_EQ(ProcessStatusValue("Threads:"), threadsBefore + 1);
    // Once the time limit ends the fetch, the next page starts a new one.
    ASSERT_TRUE(WaitForFinishedServiceThreads(before + 1, 30s));
    EXPECT_EQ(service.Requests().size(), 1u);
    EXPECT_FALSE(slot->IsFetching());
    slot->StartAdvertFetch();
    EXPECT_TRUE(slot->IsFetching());
    ASSERT_TRUE(WaitForFinishedServiceThreads(before + 2, 30s));
    EXPECT_FALSE(slot->IsFetching());
}
