// SPDX-License-Identifier: GPL-3.0-or-later
// Programs the tests run: started without a shell, with extra environment variables, stopped
// when the object goes away.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

using Environment = std::map<std::string, std::string>;

class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts args[0] (looked up on PATH) with args; env is added to this process's environment.
    // Its standard output goes to outputFile when given, else to /dev/null; its standard error
    // to errorFile when given, else where this process's goes.
    bool Start(const std::vector<std::string>& args, const Environment& env = {},
               const std::string& outputFile = "", const std::string& errorFile = "");
    // Starts a peer that tells on its first line of output that it is ready (and what it
    // listens on), and returns that line without its end: empty when the peer could not start
    // or ended without saying anything. The rest of its output is not read.
    std::string StartAndReadFirstLine(const std::vector<std::string>& args);
    // Waits up to timeoutMs for the program to end; true (with its exit status) if it did.
    bool Wait(int timeoutMs, int* status = nullptr);
    bool Running();
    // SIGTERM, then SIGKILL after a grace period.
    void Stop();
    pid_t Pid() const { return m_pid; }

  private:
    // Adds standard input from /dev/null to actions and starts the program.
    bool Spawn(const std::vector<std::string>& args, const Environment& env,
               posix_spawn_file_actions_t& actions);

    pid_t m_pid = -1;
};

// Runs a program to its end (at most timeoutMs, then it is killed) and returns its exit status,
// or -1 when it could not be started or did not end. Its standard output goes to *output, its
// standard error to *errors when given.
int RunToEnd(const std::vector<std::string>& args, const Environment& env = {},
             std::string* output = nullptr, int timeoutMs = 20000, std::string* errors = nullptr);

// True when a program of this name is found on PATH.
bool OnPath(const std::string& program);
