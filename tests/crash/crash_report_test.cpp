// SPDX-License-Identifier: GPL-3.0-or-later
#include "crash/crash_report.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "temp_dir.h"

// Kept out of line and outside the anonymous namespace so that it is a named frame of its own.
__attribute__((noinline)) bool WriteFromNamedFrame(const wxString& path) {
    // The volatile copy leaves work to do after the call, so this frame is still on the stack
    // while the report is gathered. WritesTheCurrentStackWithFunctionNames looks for it by name.
    const volatile bool written = WriteCrashReport(path, SIGBUS);  // not a tail call
    return written;
}

namespace {

class CrashReportTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = m_dir.Path(); }
    // ReadAll's result is dropped: a report that cannot be read comes back as empty text, and the
    // checks on its contents then fail.
    static wxString Read(const wxString& path) {
        wxString text;
        wxFFile(path, "r").ReadAll(&text, wxConvUTF8);
        return text;
    }
    TempDir m_dir;
    wxString dir;
};

// The folders are tried in order: the variable's, then the documents folder, then home. A path
// counts only if the folder exists. The home folder is never created here, so the last choice is
// returned without such a check.
TEST_F(CrashReportTest, SaveDialogStartsInTheDocumentsOrTheHomeFolder) {
    ASSERT_TRUE(wxFileName::Mkdir(dir + "/docs"));
    ASSERT_TRUE(wxFileName::Mkdir(dir + "/Documents"));
    const wxString home = dir + "/home";
    const struct {
        const char* name;
        wxString variable, documents, expected;
    } cases[] = {
        {"the variable first", dir + "/docs", dir + "/Documents", dir + "/docs"},
        {"the desktop's documents folder", "", dir + "/Documents", dir + "/Documents"},
        {"a variable naming no folder", dir + "/none", dir + "/Documents", dir + "/Documents"},
        {"neither exists: home", dir + "/none", dir + "/gone", home},
        {"nothing known: home", "", "", home},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrashReportFolder(c.variable, c.documents, home), c.expected) << c.name;
}

// Named by the crash's local time, each field two digits wide, so that names sort as times do.
TEST_F(CrashReportTest, FileNameAndFilter) {
    const struct {
        wxDateTime time;
        const char* expected;
    } cases[] = {
        {wxDateTime(15, wxDateTime::Dec, 2026, 3, 4, 5), "orvik-crash-20261215-030405.txt"},
        {wxDateTime(1, wxDateTime::Jan, 2027, 0, 0, 0), "orvik-crash-20270101-000000.txt"},
        {wxDateTime(31, wxDateTime::Oct, 2026, 23, 59, 59), "orvik-crash-20261031-235959.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(CrashReportFileName(c.time), c.expected);
    EXPECT_STREQ(kCrashReportWildcard, "*.txt");
}

TEST_F(CrashReportTest, ReportNamesSignalTimeVersionAndStack) {
    const wxDateTime time(15, wxDateTime::Dec, 2026, 3, 4, 5);
    // FromUTC takes the fields of the local time as UTC. The report then shows 03:04:05 in
    // whatever time zone the test runs.
    const wxString report = FormatCrashReport(SIGSEGV, time.FromUTC(), "0.92", "#0 frame\n");
    EXPECT_TRUE(report.Contains("Version: 0.92\n")) << report;
    EXPECT_TRUE(report.Contains("Time: 2026-12-15 03:04:05 UTC\n")) << report;
    EXPECT_TRUE(report.Contains("Signal: 11 (Segmentation fault)\n")) << report;
    EXPECT_TRUE(report.EndsWith("Call stack:\n#0 frame\n")) << report;
    // Signal number 0 stands for no known signal, and the report says so in words instead of
    // printing the number.
    EXPECT_TRUE(FormatCrashReport(0, time, "0.92", "").Contains("Signal: unknown\n"));
}

TEST_F(CrashReportTest, WritesTheCurrentStackWithFunctionNames) {
    const wxString path = dir + "/report.mdmp";
    ASSERT_TRUE(WriteFromNamedFrame(path));
    const wxString report = Read(path);
    // No signal is raised here: the number and name come from the SIGBUS argument.
    EXPECT_TRUE(report.Contains("Signal: 7 (Bus error)")) << report;
    EXPECT_TRUE(report.Contains("WriteFromNamedFrame")) << report;
    // A frame numbered 1 proves that the walk went past the innermost frame.
    EXPECT_TRUE(report.Contains("#1 ")) << report;
}

TEST_F(CrashReportTest, ExistingFileIsOverwritten) {
    const wxString path = dir + "/old.mdmp";
    // The temporary file object closes at the end of this statement, so all the bytes are on disk
    // before the report is written over them.
    ASSERT_TRUE(wxFFile(path, "w").Write(wxString('x', 100000)));
    ASSERT_TRUE(WriteCrashReport(path, SIGSEGV));
    const wxString report = Read(path);
    EXPECT_TRUE(report.StartsWith("orvik crash report\n")) << report.Left(100);
    // The old file is far longer than the report. Writing over it without cutting it short would
    // leave a tail of x's after the new text.
    EXPECT_FALSE(report.Contains("xxxx"));
}

TEST_F(CrashReportTest, UnwritablePlaceFailsQuietly) {
    // Keeps the toolkit's log messages about the failed opens out of the test output until the end
    // of the test.
    wxLogNull quiet;
    EXPECT_FALSE(WriteCrashReport(dir + "/no/such/dir/report.mdmp", SIGSEGV));
    EXPECT_FALSE(WriteCrashReport(dir, SIGSEGV));  // a directory
}

}  // namespace
