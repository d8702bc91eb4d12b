// A peer program run by a test: started with its arguments, its first line of output read,
// and ended (by its own process id) when the object goes away.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "temp_dir.h"

class PeerProcess {
  public:
    // Starts the program; FirstLine() is empty when it could not start or said nothing.
    explicit PeerProcess(const std::vector<std::string>& argv);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    const std::string& FirstLine() const { return firstLine; }
    bool Running() const { return pid > 0; }
    // Ends the peer now (SIGTERM) and waits for it.
    void Stop();

  private:
    pid_t pid = -1;
    std::string firstLine;
};

// The whole content of a file, or empty.
std::string ReadWholeFile(const std::string& path);
