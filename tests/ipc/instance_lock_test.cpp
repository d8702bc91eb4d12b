// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance lock against what may be found in its place.
#include "ipc/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "temp_dir.h"

namespace {

// Takes an InstanceLock on a path in a temporary directory and checks its state, its problem text
// and the file it leaves. A table of objects placed at the path beforehand covers what the lock
// accepts and what it refuses. The last test needs a second process, because it shows the lock
// being freed by the death of its holder while the file stays behind.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct LockCase {
    // Also selects a check: the test looks for "link to a file" in this text to decide whether to
    // inspect the link's target, so rewording that case would silently drop the check.
    const char* name;
    // Puts something at the lock's path before the lock is taken.
    std::function<void(const std::string& path)> prepare;
    InstanceLockState state;
    const char* problem;  // the end of the problem for kUnusable
};

TEST(InstanceLock, WhateverIsInItsPlace) {
    // The leftover file names the parent process, which is alive, and the lock is still expected
    // to be held: the number in the file does not decide who has the lock.
    const LockCase cases[] = {
        {"nothing", [](const std::string&) {}, InstanceLockState::kHeld, ""},
        {"a file left by a killed copy, naming a live process",
         [](const std::string& path) { std::ofstream(path) << getppid() << "\n"; },
         InstanceLockState::kHeld, ""},
        {"a directory", [](const std::string& path) { mkdir(path.c_str(), 0700); },
         InstanceLockState::kUnusable, " is a directory"},
        {"a symbolic link to a file",
         [](const std::string& path) {
             std::ofstream(path + ".target") << "keep\n";
             symlink((path + ".target").c_str(), path.c_str());
         },
         InstanceLockState::kUnusable, " is a symbolic link"},
        {"a dangling symbolic link",
         [](const std::string& path) { symlink((path + ".nowhere").c_str(), path.c_str()); },
         InstanceLockState::kUnusable, " is a symbolic link"},
        {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0600); },
         InstanceLockState::kUnusable, " is not a regular file"},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the lock, so the lock is destroyed first and the directory still exists
        // while it is released.
        const TempDir dir;
        const std::string path = dir.Utf8Path() + "/orvik.lock";
        c.prepare(path);
        const InstanceLock lock(path);
        EXPECT_EQ(lock.State(), c.state);
        if (c.state == InstanceLockState::kUnusable) {
            EXPECT_EQ(lock.Problem(), path + c.problem);
        } else {
            // The whole content is compared, so a process id left by an earlier holder must be
            // replaced, not appended to.
            EXPECT_EQ(ReadFile(path), std::to_string(getpid()) + "\n");
            struct stat st {};
            ASSERT_EQ(lstat(path.c_str(), &st), 0);
            // The mode must be exactly 0600, also for the leftover file, which the stream created
            // with whatever the umask allowed.
            EXPECT_EQ(st.st_mode & 07777, 0600u);
        }
        // Nothing the lock does not own is changed or removed.
        if (std::string(c.name).find("link to a file") != std::string::npos) {
            EXPECT_EQ(ReadFile(path + ".target"), "keep\n");
        }
    }
}

TEST(InstanceLock, AnotherUsersFileIsNotTrusted) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
    const TempDir dir;
    const std::string path = dir.Utf8Path() + "/orvik.lock";
    std::ofstream(path) << "1\n";
    // With root's own id on this process, any other owner will do; the file is otherwise an
    // ordinary one that the lock would accept.
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    const InstanceLock lock(path);
    EXPECT_EQ(lock.State(), InstanceLockState::kUnusable);
    EXPECT_EQ(lock.Problem(), path + " belongs to another user");
}

TEST(InstanceLock, HeldWhileItsHolderLivesAndFreedWhenItIsKilled) {
    const TempDir dir;
    const std::string path = dir.Utf8Path() + "/orvik.lock";
    // The child writes one byte after trying the lock, so the parent does not race it by testing
    // the lock too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        const InstanceLock lock(path);
        const char state = lock.State() == InstanceLockState::kHeld ? 'h' : 'x';
        // _exit skips the destructors and exit handlers inherited from the parent, which would
        // otherwise remove the shared temporary directory or run the test framework's own ending
        // in the child.
        if (write(ready[1], &state, 1) != 1) _exit(1);
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies before reporting makes the read below
    // return 0 instead of blocking for ever.
    close(ready[1]);
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    close(ready[0]);
    EXPECT_EQ(state, 'h');
    {
        const InstanceLock second(path);
        EXPECT_EQ(second.State(), InstanceLockState::kTakenByAnother);
    }
    // Killed outright: no clean-up of its own, the file stays with its process id in it.
    ASSERT_EQ(kill(holder, SIGKILL), 0);
    // Signalling does not wait for the death. Once waitpid returns, the holder is gone and its
    // descriptors are closed, so the next attempt cannot meet a lock still being released.
    ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
    EXPECT_EQ(ReadFile(path), std::to_string(holder) + "\n");
    const InstanceLock next(path);
    EXPECT_EQ(next.State(), InstanceLockState::kHeld);
}

}  // namespace
