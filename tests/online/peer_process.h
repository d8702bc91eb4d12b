// SPDX-License-Identifier: GPL-3.0-or-later
// A peer program run by a test: started with its arguments, its first line of output read,
// and ended (by its own process id) when the object goes away.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"
#include "temp_dir.h"

class PeerProcess {
  public:
    // Starts the program; FirstLine() is empty when it could not start or said nothing.
    explicit PeerProcess(const std::vector<std::string>& argv);
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    const std::string& FirstLine() const { return m_firstLine; }
    // Ends the peer now (SIGTERM, SIGKILL if it lingers) and waits for it.
    void Stop() { m_child.Stop(); }

  private:
    ChildProcess m_child;
    std::string m_firstLine;
};

// The whole content of a file, or empty.
std::string ReadWholeFile(const std::string& path);
