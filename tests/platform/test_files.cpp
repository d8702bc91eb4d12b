// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

// Builds fixture and temporary paths from environment variables and checks whether a path exists,
// creating nothing on disk.
std::string FixturePath(const std::string& name) {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/platform/fixtures/" + name;
}

std::string TempPath(const std::string& stem) {
    const char* tmp = std::getenv("TMPDIR");
    // Shared by all stems: in process 42, stem a then b give orvik-a-42-1 and orvik-b-42-2.
    static int counter = 0;
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/orvik-" + stem + "-" +
           std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// True for a directory too; a dangling symlink counts as missing, since stat follows links.
bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}
