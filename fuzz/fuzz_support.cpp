// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

void AssertIsACrash(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
    std::fprintf(
        stderr, "assertion \"%s\" failed in %s (%s:%d) %s\n",
        static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(func.utf8_str()),
        static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

}  // namespace

void InitialiseFuzzing() {
    static bool done = false;
    if (done) return;
    done = true;
    wxInitialize();
    wxSetAssertHandler(AssertIsACrash);
    // Log messages are the program's normal reaction to bad input; they are not findings.
    wxLog::EnableLogging(false);
}

const std::string& ScratchDirectory() {
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string* const dir = [] {
        // In memory where there is a place for it: the targets write files on every input.
        const bool shm = access("/dev/shm", W_OK) == 0;
        char pattern[] = "/dev/shm/orvik-fuzz-XXXXXX";
        char fallback[] = "/tmp/orvik-fuzz-XXXXXX";
        const char* made = mkdtemp(shm ? pattern : fallback);
        if (!made) std::abort();
        std::atexit([] { std::filesystem::remove_all(ScratchDirectory()); });
        return new std::string(made);
    }();
    return *dir;
}

void WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
