// SPDX-License-Identifier: GPL-3.0-or-later
// Pages a hostile skin (or a page built from outside text) may hand the HTML view: nested
// deeper than the parser's stack allows, or naming characters that do not exist.
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <memory>

#include "gui_test.h"
#include "temp_dir.h"
#include "ui/html_view.h"

namespace {

// Each level opens three tags, so Nested(50) is 150 tags deep: below 256 whether tables or tags
// are counted.
wxString Nested(int depth) {
    wxString html;
    for (int i = 0; i < depth; ++i) html += "<table><tr><td>";
    html += "inside";
    for (int i = 0; i < depth; ++i) html += "</td></tr></table>";
    return html;
}

// Collects warnings and toolkit assertions while it lives.
class Reports : public wxLog {
  public:
    // The assertion handler is a plain function pointer, so its lambda can capture nothing and the
    // counter has to be static. It is zeroed here so that each case starts afresh.
    Reports() : m_previous(wxLog::SetActiveTarget(this)) {
        asserts = 0;
        m_previousAssert = wxSetAssertHandler([](const wxString&, int, const wxString&,
                                                 const wxString&, const wxString&) { ++asserts; });
    }
    // Both previous handlers go back before the object dies; wxLog would otherwise keep a pointer
    // to a destroyed target.
    ~Reports() override {
        wxLog::SetActiveTarget(m_previous);
        wxSetAssertHandler(m_previousAssert);
    }
    std::vector<wxString> warnings;
    static int asserts;

  protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
        // Lower levels are more severe in wxLog, so errors are collected along with warnings.
        if (level <= wxLOG_Warning) warnings.push_back(msg);
    }

  private:
    wxLog* m_previous;
    wxAssertHandler_t m_previousAssert;
};
int Reports::asserts = 0;

struct PageCase {
    const char* name;
    wxString html;
    bool fromFile;
    const char* shown;    // the view's text afterwards
    const char* warning;  // part of the one warning; empty: none
};

TEST(HostilePages, TooDeepIsRefusedAndNoCharacterBecomesAReplacement) {
    // 1114112 is 0x110000, the first value past U+10FFFF. EF BF BD is U+FFFD in UTF-8; the literal
    // is split before "b" and "c" because they are hex digits and would extend the \xBD escape.
    const PageCase cases[] = {
        {"two hundred thousand tables", Nested(200000), false, "", "nested more than 256"},
        {"twenty thousand in a file", Nested(20000), true, "", "nested more than 256"},
        {"fifty tables", Nested(50), false, "inside", ""},
        {"fifty tables in a file", Nested(50), true, "inside", ""},
        {"a reference past U+10FFFF", "a&#x110000;b&#1114112;c", false,
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"
         "c",
         ""},
        {"the same in a file", "a&#x110000;b", true, "", "characters that do not exist"},
        {"a code point past U+10FFFF", wxString(L"x") + wxUniChar(0x124762) + "y", false,
         "x\xEF\xBF\xBDy", ""},
    };
    const TempDir dir;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "pages");
    auto* view = new HtmlView(frame);
    frame->SetSize(300, 300);
    frame->Show();
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Known text first, so an empty view afterwards shows that the old page was removed.
        // Reports starts later and sees only the page under test.
        view->SetPage("before");
        Reports reports;
        if (c.fromFile) {
            const wxString path = dir.File("page.htm");
            wxFFile out(path, "w");
            ASSERT_TRUE(out.Write(c.html, wxConvUTF8) && out.Close());
            view->LoadPage(path);
        } else {
            view->SetPage(c.html);
        }
        // Reports is still alive here, so assertions raised during layout and painting count too.
        PumpEventsFor(20);
        EXPECT_EQ(view->ToText().Strip(wxString::both), wxString::FromUTF8(c.shown));
        EXPECT_EQ(Reports::asserts, 0);
        if (*c.warning) {
            ASSERT_EQ(reports.warnings.size(), 1u);
            EXPECT_TRUE(reports.warnings[0].Contains(c.warning)) << reports.warnings[0];
        } else {
            // gtest evaluates the streamed message only on failure, so warnings[0] is not read
            // from an empty vector.
            EXPECT_TRUE(reports.warnings.empty()) << reports.warnings[0];
        }
    }
    // Destroy() may defer the deletion of the frame and its child view until events are handled.
    frame->Destroy();
    PumpEventsFor(20);
}

}  // namespace
