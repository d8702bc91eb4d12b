// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the primary selection or the clipboard once through the program's own data-control
// client, as the running program does, and says what it got:
//
//   orvik-test-selection-probe primary|clipboard [REPEAT]
//
// prints "RESULT BYTES MS" and then the text, RESULT one of read, empty, no-text, secret,
// no-answer; "no-data-control" (exit 3) when the compositor offers none. With REPEAT, reads
// that many times more and prints the median time of those reads as "median-ms MS".
//
//   orvik-test-selection-probe platform
//
// prints which platform the program's factory picks here: "wayland" or "x11".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "activation/text_capture.h"
#include "platform/platform.h"
#include "platform/wayland/data_control.h"
#include "platform/wayland/wayland_platform.h"

namespace {

const char* Name(DataControl::Result result) {
    switch (result) {
        case DataControl::Result::Read:
            return "read";
        case DataControl::Result::Empty:
            return "empty";
        case DataControl::Result::NoText:
            return "no-text";
        case DataControl::Result::Secret:
            return "secret";
        case DataControl::Result::NoAnswer:
            return "no-answer";
    }
    return "?";
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "platform") == 0) {
        std::puts(dynamic_cast<WaylandPlatform*>(&GetPlatform()) ? "wayland" : "x11");
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s primary|clipboard [REPEAT]\n", argv[0]);
        return 2;
    }
    const auto which = std::strcmp(argv[1], "primary") == 0 ? DataControl::Selection::Primary
                                                            : DataControl::Selection::Clipboard;
    auto connected = DataControl::Connect();
    if (!connected) {
        std::puts("no-data-control");
        return 3;
    }
    // The limits of a capture: one byte past the cap tells a longer text, and the wait.
    const std::size_t kMaxBytes = kClipboardTextLimit + 1;
    const unsigned kTimeoutMs = 250;
    std::string text;
    auto start = std::chrono::steady_clock::now();
    const DataControl::Result result = connected->Read(which, text, kMaxBytes, kTimeoutMs);
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    std::printf("%s %zu %.2f\n%s\n", Name(result), text.size(), ms, text.c_str());
    if (argc == 3) {
        std::vector<double> times;
        for (int i = 0; i < std::atoi(argv[2]); ++i) {
            start = std::chrono::steady_clock::now();
            connected->Read(which, text, kMaxBytes, kTimeoutMs);
            times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        }
        std::sort(times.begin(), times.end());
        if (!times.empty()) std::printf("median-ms %.3f\n", times[times.size() / 2]);
    }
    return 0;
}
