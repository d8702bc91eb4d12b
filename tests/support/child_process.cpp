// SPDX-License-Identifier: GPL-3.0-or-later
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

// Runs programs without a shell and collects their exit status. Start and StartAndReadFirstLine
// prepare where standard output goes, then hand over to Spawn, which adds standard input, builds
// the argument and environment arrays and sets m_pid. A positive m_pid means a child that has not
// been reaped yet; Wait reaps it and sets m_pid back to -1, and Running and Stop work through
// Wait. RunToEnd combines these steps, with temporary files for the output.
extern char** environ;

namespace {

// A variable in extra replaces the inherited one: with FOO=1 inherited and FOO set to 2 in extra,
// the first loop skips FOO=1 and the second adds FOO=2, so the name appears once.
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

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file for a program's output, removed with the object.
class OutputFile {
  public:
    OutputFile() {
        // mkstemp writes the final name into this array, so it has to be writable. An empty m_path
        // means that no file was made and the destructor has nothing to remove.
        char pattern[] = "/tmp/orvik-test-out-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) return;
        close(fd);
        m_path = pattern;
    }
    ~OutputFile() {
        if (!m_path.empty()) unlink(m_path.c_str());
    }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

}  // namespace

bool ChildProcess::Start(const std::vector<std::string>& args, const Environment& env,
                         const std::string& outputFile, const std::string& errorFile) {
    // A second start would overwrite the pid of a child not yet reaped, which could then be
    // neither stopped nor waited for.
    if (args.empty() || m_pid > 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = outputFile.empty() ? "/dev/null" : outputFile;
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!errorFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    const bool started = Spawn(args, env, actions);
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

std::string ChildProcess::StartAndReadFirstLine(const std::vector<std::string>& args) {
    if (args.empty() || m_pid > 0) return std::string();
    int out[2];
    // Close-on-exec keeps both pipe ends out of the new program. The copy that dup2 makes on
    // standard output does not inherit the flag, so that one stays open there.
    if (pipe2(out, O_CLOEXEC) != 0) return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const bool started = Spawn(args, {}, actions);
    posix_spawn_file_actions_destroy(&actions);
    // This process must give up its write end before reading: while it is open, read would block
    // instead of reporting end of file when the peer ends without a newline.
    close(out[1]);
    std::string line;
    char c;
    while (started && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    return line;
}

bool ChildProcess::Spawn(const std::vector<std::string>& args, const Environment& env,
                         posix_spawn_file_actions_t& actions) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, and those in envp into merged, so both vectors
    // must stay unchanged until the spawn call returns.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::vector<std::string> merged = MergedEnvironment(env);
    std::vector<char*> envp;
    for (const std::string& entry : merged) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int rc =
        posix_spawnp(&m_pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    // The pid is unspecified after a failed spawn; -1 tells the other methods that there is no
    // child.
    if (rc != 0) m_pid = -1;
    return rc == 0;
}

bool ChildProcess::Wait(int timeoutMs, int* status) {
    if (m_pid <= 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(m_pid, &raw, WNOHANG);
        if (done == m_pid) {
            // Once reaped, the number can be given to an unrelated process, so Stop must not
            // signal it any more.
            m_pid = -1;
            // A program ended by a signal gets 128 plus its number, as in shells: SIGKILL is 9 and
            // gives 137.
            if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return true;
        }
        // The time is checked after waitpid, so a timeout of 0 still looks once. Running depends
        // on this.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Finding that the child has ended also reaps it: its status is dropped here and a later Wait
// returns false.
bool ChildProcess::Running() {
    if (m_pid <= 0) return false;
    return !Wait(0);
}

void ChildProcess::Stop() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    if (Wait(3000)) return;
    kill(m_pid, SIGKILL);
    Wait(3000);
}

int RunToEnd(const std::vector<std::string>& args, const Environment& env, std::string* output,
             int timeoutMs, std::string* errors) {
    // Files rather than pipes take the output, so a program that writes a lot cannot block on a
    // full pipe while this process only waits for its end.
    const OutputFile out;
    const OutputFile err;
    if (out.Path().empty() || (errors && err.Path().empty())) return -1;
    ChildProcess child;
    int status = -1;
    if (child.Start(args, env, out.Path(), errors ? err.Path() : std::string()) &&
        !child.Wait(timeoutMs, &status)) {
        child.Stop();
        status = -1;
    }
    if (output) *output = ReadFile(out.Path());
    if (errors) *errors = ReadFile(err.Path());
    return status;
}

bool OnPath(const std::string& program) {
    const char* path = getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    // Empty PATH entries are skipped, not taken as the current directory.
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}
