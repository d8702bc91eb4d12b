// Where the service and the local sockets are found: the config key and the per-user directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "ipc/ipc_directory.h"
#include "online/online.h"
#include "peer_process.h"
#include "service_peer.h"
#include "service_thread_tally.h"

using namespace std::chrono_literals;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved.push_back({name, old != nullptr, old ? old : ""});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->had) {
                setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                unsetenv(it->name.c_str());
            }
        }
    }

  private:
    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    std::vector<Saved> saved;
};

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

}  // namespace

TEST(UserIpcDirectory, PrivateRuntimeDirectoryOrPrivateDataDirectory) {
    TempDir root;
    const std::string runtime = root.Utf8Path() + "/runtime";
    const std::string open = root.Utf8Path() + "/open";
    const std::string data = root.Utf8Path() + "/data";
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
    chmod(open.c_str(), 0755);

    ScopedEnv env;
    env.Set("HOME", root.Utf8Path().c_str());
    env.Set("XDG_DATA_HOME", data.c_str());

    env.Set("XDG_RUNTIME_DIR", runtime.c_str());
    EXPECT_EQ(UserIpcDirectory(), runtime);
    EXPECT_EQ(UserIpcSocketPath("orvik.adserver"), runtime + "/orvik.adserver");

    // A runtime directory others can enter, a relative one or none: the data directory,
    // created private.
    for (const char* unusable : {open.c_str(), "relative/dir", static_cast<const char*>(nullptr)}) {
        env.Set("XDG_RUNTIME_DIR", unusable);
        EXPECT_EQ(UserIpcDirectory(), data + "/orvik") << (unusable ? unusable : "(unset)");
        EXPECT_EQ(ModeOf(data + "/orvik"), 0700u);
    }

    // An existing data directory left open is closed.
    chmod((data + "/orvik").c_str(), 0755);
    EXPECT_EQ(UserIpcDirectory(), data + "/orvik");
    EXPECT_EQ(ModeOf(data + "/orvik"), 0700u);

    // Without XDG_DATA_HOME the data directory is under the home directory.
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(UserIpcDirectory(), root.Utf8Path() + "/.local/share/orvik");
    EXPECT_EQ(ModeOf(root.Utf8Path() + "/.local/share/orvik"), 0700u);
}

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
