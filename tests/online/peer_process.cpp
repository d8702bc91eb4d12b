// SPDX-License-Identifier: GPL-3.0-or-later
#include "peer_process.h"

#include <fstream>
#include <sstream>

// Starts a child and keeps its first output line; m_child is declared before m_firstLine, so it is
// constructed first.
PeerProcess::PeerProcess(const std::vector<std::string>& argv)
    : m_firstLine(m_child.StartAndReadFirstLine(argv)) {}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}
