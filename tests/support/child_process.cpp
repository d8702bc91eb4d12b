#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

std::vector<std::string> MergedEnvironment(const Environment& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (extra.count(name) == 0) merged.push_back(text);
    }
    for (const auto& [name, value] : extra) merged.push_back(name + "=" + value);
    return merged;
}

}  // namespace

bool ChildProcess::Start(const std::vector<std::string>& args, const Environment& env,
                         const std::string& outputFile) {
    if (args.empty() || pid > 0) return false;
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::vector<std::string> merged = MergedEnvironment(env);
    std::vector<char*> envp;
    for (const std::string& entry : merged) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string out = outputFile.empty() ? "/dev/null" : outputFile;
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int rc = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid = -1;
    return rc == 0;
}

bool ChildProcess::Wait(int timeoutMs, int* status) {
    if (pid <= 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            pid = -1;
            if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ChildProcess::Running() {
    if (pid <= 0) return false;
    return !Wait(0);
}

void ChildProcess::Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (Wait(3000)) return;
    kill(pid, SIGKILL);
    Wait(3000);
}

int RunToEnd(const std::vector<std::string>& args, const Environment& env, std::string* output,
             int timeoutMs) {
    char pattern[] = "/tmp/orvik-e2e-out-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return -1;
    close(fd);
    ChildProcess child;
    int status = -1;
    if (child.Start(args, env, pattern) && !child.Wait(timeoutMs, &status)) {
        child.Stop();
        status = -1;
    }
    if (output) {
        std::ifstream in(pattern);
        std::stringstream text;
        text << in.rdbuf();
        *output = text.str();
    }
    unlink(pattern);
    return status;
}

bool OnPath(const std::string& program) {
    const char* path = getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}
