// SPDX-License-Identifier: GPL-3.0-or-later
// The page trace: one record per shown page, appended only when ORVIK_TRACE names a file.
#include "pages/page_trace.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

// A file that cannot be opened reads as empty text, which then fails the caller's comparison.
// Binary mode keeps the line ends as they were written.
wxString ReadFile(const wxString& path) {
    wxString text;
    wxFFile file(path, "rb");
    if (file.IsOpened()) file.ReadAll(&text, wxConvUTF8);
    return text;
}

class PageTraceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = wxFileName::CreateTempFileName("orvik-trace");
        // CreateTempFileName also creates the file; removing it leaves a free name, so the first
        // append has to create the file itself.
        wxRemoveFile(path);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value left behind would make later
        // tests write a trace.
        unsetenv("ORVIK_TRACE");
        if (wxFileExists(path)) wxRemoveFile(path);
    }
    wxString path;
};

// A newline is added after the HTML unless it already ends in one: "a\nb\n" gets none, while an
// empty page gives an empty line. An empty address is written as (none).
TEST(PageTraceFormat, Records) {
    struct Case {
        const char* address;
        const char* html;
        const char* record;
    } cases[] = {
        {"apple", "<html>x</html>", "=== apple\n<html>x</html>\n===\n"},
        {"", "<p>", "=== (none)\n<p>\n===\n"},
        {"page:welcome.htm", "a\nb\n", "=== page:welcome.htm\na\nb\n===\n"},
        {"look after", "", "=== look after\n\n===\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(FormatPageTrace(c.address, c.html), wxString::FromUTF8(c.record));
    }
}

// The second record must follow the first and not replace it.
TEST_F(PageTraceTest, AppendsRecordsInUtf8) {
    setenv("ORVIK_TRACE", path.utf8_str(), 1);
    ASSERT_TRUE(AppendPageTrace(wxString::FromUTF8("ябълка"), wxString::FromUTF8("<b>Ябълка</b>")));
    ASSERT_TRUE(AppendPageTrace("", "<p>"));
    EXPECT_EQ(ReadFile(path), wxString::FromUTF8("=== ябълка\n<b>Ябълка</b>\n===\n"
                                                 "=== (none)\n<p>\n===\n"));
}

// The variable is looked at on each call and not remembered from the first. With nothing to write
// the call still returns true, since only a failed write counts as a failure.
TEST_F(PageTraceTest, WritesNothingOnceTheVariableIsGone) {
    setenv("ORVIK_TRACE", path.utf8_str(), 1);
    ASSERT_TRUE(AppendPageTrace("one", "<p>"));
    unsetenv("ORVIK_TRACE");
    EXPECT_TRUE(AppendPageTrace("two", "<p>"));
    EXPECT_EQ(ReadFile(path), "=== one\n<p>\n===\n");
}

TEST_F(PageTraceTest, UnwritableFileIsReportedNotFatal) {
    // The directory is missing, so the file cannot be created, whatever rights the tests run with.
    setenv("ORVIK_TRACE", "/nonexistent-dir/trace.txt", 1);
    EXPECT_FALSE(AppendPageTrace("apple", "<html>"));
}

}  // namespace
