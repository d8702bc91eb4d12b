// SPDX-License-Identifier: GPL-3.0-or-later
// Where the service is found: the named host, and nothing sent while the service is off.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "online/online.h"
#include "peer_process.h"
#include "service_peer.h"
#include "service_thread_tally.h"

using namespace std::chrono_literals;

TEST(ConfigureOnlineServices, GoesToTheNamedHostOnlyWithConsent) {
    ServicePeer service("true");
    ASSERT_GT(service.Port(), 0);
    struct Case {
        std::string setting;  // the host named in the config file, empty for none
        bool chosen;          // the consent the settings give
        std::string host;
        int port;
        bool enabled;
        bool usable;
    };
    const Case cases[] = {
        {"", false, DefaultServiceHost, 80, false, true},  // a new user: off
        {"", true, DefaultServiceHost, 80, true, true},
        // A mistyped host of one's own: off, not the default host instead.
        {"bad host:x", true, DefaultServiceHost, 80, false, false},
        {"127.0.0.1:" + std::to_string(service.Port()), false, "127.0.0.1", service.Port(), false,
         true},
        {"127.0.0.1:" + std::to_string(service.Port()), true, "127.0.0.1", service.Port(), true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting + (c.chosen ? " chosen" : ""));
        EXPECT_EQ(ConfigureOnlineServices("user-9", c.chosen, wxString(c.setting)), c.usable);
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
