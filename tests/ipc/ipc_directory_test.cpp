// SPDX-License-Identifier: GPL-3.0-or-later
// The user's private directory for local sockets.
#include "ipc/ipc_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "scoped_env.h"
#include "temp_dir.h"

namespace {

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
