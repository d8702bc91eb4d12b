// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_status.h"

#include <fstream>
#include <string>

// Returns the number from the first line that starts with field; stol skips the whitespace before
// it and stops at a trailing unit.
long ProcessStatusValue(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string name = field;
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
    return -1;
}
