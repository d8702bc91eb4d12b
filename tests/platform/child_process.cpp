/*
 * Starts programs through posix_spawnp, which looks the name up on PATH, and deals with them by
 * pid. StartProgram and RunAndRead share one spawn helper and differ in where standard output
 * goes: /dev/null or a pipe. A pid from StartProgram must end up in WaitProgram or StopProgram,
 * since an unreaped child stays a zombie.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace {

// The pointers borrow the strings of args, so args must outlive the result.
std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

pid_t Spawn(const std::vector<std::string>& args, int stdoutFd) {
    if (args.empty()) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = Argv(args);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

pid_t StartProgram(const std::vector<std::string>& args) {
    return Spawn(args, -1);
}

int WaitProgram(pid_t pid) {
    if (pid <= 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunAndRead(const std::vector<std::string>& args, std::string* output) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = Spawn(args, fds[1]);
    // While this end stays open here, read never sees end of file.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    close(fds[0]);
    if (output) *output = text;
    // Waiting comes after reading: a child that fills the pipe would block and never exit.
    return WaitProgram(pid);
}

void StopProgram(pid_t pid) {
    // kill with -1 would signal every process it may, so a failed start stops here.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    WaitProgram(pid);
}

std::string FixturePath(const std::string& name) {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/platform/fixtures/" + name;
}

std::string TempPath(const std::string& stem) {
    const char* tmp = std::getenv("TMPDIR");
    static int counter = 0;
    // An empty TMPDIR counts as unset; process 41's second call with "clip" then gives
    // /tmp/orvik-clip-41-2.
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/orvik-" + stem + "-" +
           std::to_string(getpid()) + "-" + std::to_string(++counter);
}

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}
