// SPDX-License-Identifier: GPL-3.0-or-later
// The status strip: the version line, or the download notice when an update was reported
// before the strip was built.
#include <gtest/gtest.h>
#include <wx/html/htmlcell.h>
#include <wx/uiaction.h>

#include "fake_application.h"
#include "gui_test.h"
#include "ui/orv_frame.h"
#include "ui/orv_status_bar.h"
#include "ui_fixture.h"

namespace {

// Checks what the status strip shows and does inside a real frame. StatusBarTest makes that frame
// around a FakeApplication, and MakeStrip sets the application's update flag before building the
// strip, because a later change has no effect on the text. The strip used is a RecordingStatusBar,
// which puts addresses into a vector instead of starting a browser. Two helpers search the tree of
// parsed HTML cells, so that a test can measure where a word stands or take out the link to
// follow.
class RecordingStatusBar : public OrvStatusBar {
  public:
    using OrvStatusBar::OrvStatusBar;
    std::vector<wxString> addresses;

  protected:
    void OpenInBrowser(const wxString& address) override { addresses.push_back(address); }
};

// The first cell of the tree that carries a link, depth first.
const wxHtmlCell* FirstLinkCell(const wxHtmlCell* cell) {
    // The loop walks the siblings and the recursion goes into the children, so a null cell, or a
    // tree without links, ends in null.
    for (; cell; cell = cell->GetNext()) {
        if (!cell->GetFirstChild() && cell->GetLink()) return cell;
        if (const wxHtmlCell* inner = FirstLinkCell(cell->GetFirstChild())) return inner;
    }
    return nullptr;
}

// The cell that shows the given word.
const wxHtmlCell* FindWord(const wxHtmlCell* cell, const wxString& word) {
    for (; cell; cell = cell->GetNext()) {
        // The whole text of a cell must match. wx makes a cell of each word, so "0.92" is found
        // and "orvik 0.92" would not be.
        if (!cell->GetFirstChild() && cell->ConvertToText(nullptr) == word) return cell;
        if (const wxHtmlCell* inner = FindWord(cell->GetFirstChild(), word)) return inner;
    }
    return nullptr;
}

class StatusBarTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { UseInstalledSkin(); }
    void SetUp() override {
        frame = new OrvFrame(nullptr, 6001, "orvik", TestFrameContext(app));
        frame->SetSize(100, 100, 400, 100);
        frame->View()->SetSize(frame->GetClientSize());
        frame->Show();
    }
    // Waits until the frame is really gone, so the next test does not start beside it. The strip
    // is a child of the frame's view and goes with it.
    void TearDown() override { EXPECT_TRUE(DestroyAndWait(frame)); }
    RecordingStatusBar* MakeStrip(bool update) {
        app.updateAvailable = update;
        auto* strip = new RecordingStatusBar(frame->View());
        // The version test reckons with this width of 380 pixels.
        strip->SetSize(0, 0, 380, 24);
        PumpEventsFor(30);
        return strip;
    }

    FakeApplication app;
    OrvFrame* frame = nullptr;
};

TEST_F(StatusBarTest, ShowsTheVersionRightAlignedInGrey) {
    RecordingStatusBar* strip = MakeStrip(false);
    EXPECT_EQ(strip->m_owner, frame);
    EXPECT_EQ(strip->ToText().Strip(wxString::both), "orvik 0.92");
    EXPECT_TRUE(BuildStatusPage(false).Contains("<body text=#5f5f5f>"));
    // Right-aligned: the version ends 2 pixels (its trailing space) and a cell padding short of
    // the strip's right edge.
    const wxHtmlContainerCell* root = strip->GetInternalRepresentation();
    ASSERT_NE(root, nullptr);
    const wxHtmlCell* version = FindWord(root, "0.92");
    ASSERT_NE(version, nullptr);
    // GetAbsPos adds up the offsets of the enclosing containers, giving a position within the
    // whole page. With a strip of 380 pixels the word has to end between x 372 and x 378.
    const int right = version->GetAbsPos().x + version->GetWidth();
    EXPECT_GE(right, 380 - 8);
    EXPECT_LE(right, 380 - 2);
    EXPECT_EQ(FirstLinkCell(root), nullptr);
    // Dragging across the text selects nothing.
    wxUIActionSimulator sim;
    sim.MouseMove(strip->ClientToScreen(wxPoint(370, 12)));
    PumpEventsFor(30);
    sim.MouseDown();
    // Drags leftwards from the end of the text in five moves, from x 360 to 200, with events
    // handled after each so that the strip sees a drag and not one jump.
    for (int x = 360; x >= 200; x -= 40) {
        sim.MouseMove(strip->ClientToScreen(wxPoint(x, 12)));
        PumpEventsFor(30);
    }
    sim.MouseUp();
    PumpEventsFor(30);
    EXPECT_EQ(strip->SelectionToText(), "");
}

TEST_F(StatusBarTest, UpdateNoticeLinksThePictureToTheDownloadPage) {
    RecordingStatusBar* strip = MakeStrip(true);
    EXPECT_TRUE(strip->ToText().Contains(L"свали по-нова версия"));
    EXPECT_FALSE(strip->ToText().Contains("orvik 0.92"));
    const wxHtmlCell* link = FirstLinkCell(strip->GetInternalRepresentation());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetLink()->GetHref(), DownloadAddress);

    // Hands the link over directly, so the test does not depend on where the picture is drawn.
    strip->OnLinkClicked(*link->GetLink());
    EXPECT_EQ(strip->addresses, std::vector<wxString>{DownloadAddress});
    // The link must go to the browser alone and not reach the application as something to
    // translate.
    EXPECT_TRUE(app.translated.empty());
}

TEST_F(StatusBarTest, ReadsTheUpdateFlagOnlyWhenBuilt) {
    RecordingStatusBar* strip = MakeStrip(false);
    // Set after the strip was built; Refresh repaints the page it already has, so the version line
    // stays.
    app.updateAvailable = true;
    strip->Refresh();
    PumpEventsFor(30);
    EXPECT_EQ(strip->ToText().Strip(wxString::both), "orvik 0.92");
}

TEST_F(StatusBarTest, NeverScrolls) {
    RecordingStatusBar* strip = MakeStrip(true);
    strip->SetSize(0, 0, 40, 8);  // far too small for the notice
    PumpEventsFor(30);
    EXPECT_FALSE(strip->HasScrollbar(wxVERTICAL));
    EXPECT_FALSE(strip->HasScrollbar(wxHORIZONTAL));
}

}  // namespace
