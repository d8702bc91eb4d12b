// SPDX-License-Identifier: GPL-3.0-or-later
// A fault from a stack that has overflowed still reaches the report: the handlers run on a stack
// of their own, and the report shows where the fault hit. So does a fault on a thread other than
// the GUI thread.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstring>
#include <fstream>
#include <thread>

#include "crash/crash_report.h"
#include "temp_dir.h"

// Never set: the compiler cannot tell that the recursion has no end.
volatile bool stopRecursing = false;

// Outside the anonymous namespace, so its name shows in the report.
__attribute__((noinline)) int RecurseWithoutEnd(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (stopRecursing) return frame[0];
    return RecurseWithoutEnd(depth + 1) + frame[0];  // not a tail call
}

// Set to null at run time: the compiler cannot drop the write.
int* volatile faultTarget = nullptr;

// The undefined-behaviour sanitizer would stop at the write before the signal it is meant to raise.
__attribute__((noinline, no_sanitize("undefined"))) void FaultOnAWorkerThread() {
    *faultTarget = 1;
}

namespace {

char reportPath[4096];

// Stands in for the toolkit's handler, which shows the dialog and saves the report.
extern "C" void SaveReportAndEnd(int) {
    _exit(WriteCrashReport(reportPath, LastFatalSignal()) ? 42 : 43);
}

TEST(BlownStack, TheFaultIsReportedWithTheStackWhereItHit) {
    const TempDir dir;
    // Made before the fault: the handler may only copy it.
    std::snprintf(reportPath, sizeof reportPath, "%s", dir.File("report.mdmp").utf8_str().data());

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        struct sigaction library;
        std::memset(&library, 0, sizeof library);
        library.sa_handler = SaveReportAndEnd;
        sigaction(SIGSEGV, &library, nullptr);
        RememberFatalSignals();
        _exit(RecurseWithoutEnd(0));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 42);

    wxString report;
    wxFFile(reportPath, "r").ReadAll(&report, wxConvUTF8);
    EXPECT_TRUE(report.Contains("Signal: 11 (Segmentation fault)\n")) << report;
    EXPECT_TRUE(report.Contains("RecurseWithoutEnd")) << report;
}

TEST(FaultOnAnotherThread, TheReportProgramGetsTheReport) {
    const TempDir dir;
    const std::string kept = dir.Utf8Path() + "/kept.mdmp";
    // Stands in for the program's own image, which shows the report it is given.
    const std::string program = dir.Utf8Path() + "/show-report";
    std::ofstream(program) << "#!/bin/sh\n[ \"$1\" = --crash-report ] && cp \"$2\" '" << kept
                           << "' && rm \"$2\"\n";
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        RememberFatalSignals();
        ShowCrashReportsFromAFreshImage(program);
        std::thread(FaultOnAWorkerThread).join();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    wxString report;
    wxFFile(kept, "r").ReadAll(&report, wxConvUTF8);
    EXPECT_TRUE(report.Contains("Signal: 11 (Segmentation fault)\n")) << report;
    EXPECT_TRUE(report.Contains("FaultOnAWorkerThread")) << report;
}

}  // namespace
