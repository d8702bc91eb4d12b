// Where the service is found: the config key, and nothing sent while the service is off.
#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "online/online.h"
#include "peer_process.h"
#include "service_peer.h"
#include "service_thread_tally.h"

using namespace std::chrono_literals;

TEST(ConfigureOnlineServices, TakesTheServiceHostFromTheConfigStore) {
    TempDir dir;
    ServicePeer service("true");
    ASSERT_GT(service.Port(), 0);
    // Start-up as the program does it, with this setting in the default config store (empty:
    // no key at all).
    const auto configure = [&](const std::string& setting, bool chosen) {
        auto* config =
            new wxFileConfig("orvik", "", dir.Utf8Path() + "/config", "", wxCONFIG_USE_LOCAL_FILE);
        config->DeleteAll();
        if (!setting.empty()) config->Write(ServiceHostKey, wxString(setting));
        delete wxConfigBase::Set(config);
        ConfigureOnlineServices("user-9", chosen);
        delete wxConfigBase::Set(nullptr);
    };
    struct Case {
        std::string setting;
        bool chosen;  // the user's switch in the settings
        std::string host;
        int port;
        bool enabled;
    };
    const Case cases[] = {
        {"", false, DefaultServiceHost, 80, false},  // a new user: off
        {"", true, DefaultServiceHost, 80, true},
        {"bad host:x", false, DefaultServiceHost, 80, true},  // a host written by hand turns it on
        {"127.0.0.1:" + std::to_string(service.Port()), false, "127.0.0.1", service.Port(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting + (c.chosen ? " chosen" : ""));
        configure(c.setting, c.chosen);
        const ServiceEndpoint endpoint = GetServiceEndpoint();
        EXPECT_EQ(endpoint.host, c.host);
        EXPECT_EQ(endpoint.port, c.port);
        EXPECT_EQ(endpoint.userId, "user-9");
        EXPECT_EQ(endpoint.enabled, c.enabled);
        EXPECT_EQ(OnlineServicesEnabled(), c.enabled);
    }

    // The threads go where the setting points.
    std::atomic<bool> updateAvailable{false};
    const std::uint64_t before = FinishedServiceThreads();
    StartUpdateCheck(updateAvailable);
    ASSERT_TRUE(WaitForFinishedServiceThreads(before + 1, 30s));
    EXPECT_TRUE(updateAvailable);
    ASSERT_EQ(service.Requests().size(), 1u);
}

TEST(ConfigureOnlineServices, WhileOffNothingReachesTheService) {
    ServicePeer service("true");
    ASSERT_GT(service.Port(), 0);
    service.Use();
    // The switch off, as for a user who never chose the service; the endpoint itself is valid.
    ServiceEndpoint off = GetServiceEndpoint();
    off.enabled = false;
    SetServiceEndpoint(off);

    const std::uint64_t before = FinishedServiceThreads();
    std::atomic<bool> updateAvailable{false};
    StartUpdateCheck(updateAvailable);
    StartMissingWordReport("hello");
    auto slot = AdvertSlot::Create();
    slot->StartAdvertFetch();

    // Switched on, one call: it must be the only one the service ever sees, and the only thread.
    ServiceEndpoint on = off;
    on.enabled = true;
    SetServiceEndpoint(on);
    StartUpdateCheck(updateAvailable);
    ASSERT_TRUE(WaitForFinishedServiceThreads(before + 1, 30s));
    EXPECT_TRUE(updateAvailable);
    EXPECT_FALSE(service.WaitForRequests(2, 500ms));
    EXPECT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(FinishedServiceThreads(), before + 1);
}
