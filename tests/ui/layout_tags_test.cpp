// SPDX-License-Identifier: GPL-3.0-or-later
// The layout tags ORVINPUT, ORVDISPLAY, ORVSTATUS and SPACE in pages of a frame's view.
#include <gtest/gtest.h>
#include <wx/html/htmlcell.h>

#include "fake_application.h"
#include "gui_test.h"
#include "ui/orv_display.h"
#include "ui/orv_frame.h"
#include "ui/orv_input.h"
#include "ui/orv_space_cell.h"
#include "ui/orv_status_bar.h"
#include "ui_fixture.h"

namespace {

// Looks at direct children only and keeps those whose dynamic type is T. The list follows the
// order of the parent's child list, where a new window is appended, so back() is the one made
// last. The pointers are borrowed: the windows still belong to the parent.
template <class T>
std::vector<T*> ChildrenOf(wxWindow* parent) {
    std::vector<T*> found;
    for (wxWindow* child : parent->GetChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

// Collects in document order: a cell itself, then everything inside it by recursion, then its next
// sibling. A null cell gives an empty list, which is what ends the recursion at cells without
// children. The cells belong to the page, so the result must be fetched again after each SetPage.
std::vector<const OrvSpaceCell*> SpaceCells(const wxHtmlCell* cell) {
    std::vector<const OrvSpaceCell*> found;
    for (; cell; cell = cell->GetNext()) {
        if (auto* space = dynamic_cast<const OrvSpaceCell*>(cell)) found.push_back(space);
        for (auto* inner : SpaceCells(cell->GetFirstChild())) found.push_back(inner);
    }
    return found;
}

class LayoutTagsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { UseInstalledSkin(); }
    void SetUp() override {
        frame = new OrvFrame(nullptr, 6001, "orvik", TestFrameContext(app));
        frame->SetSize(100, 100, 500, 600);
        frame->View()->SetSize(frame->GetClientSize());
        frame->Show();
    }
    // The frame was built on a context made from app, so it has to be gone before the fixture's
    // members are destroyed. Waiting here ensures that, and a frame that refuses to go fails the
    // test.
    void TearDown() override { EXPECT_TRUE(DestroyAndWait(frame)); }
    // Replaces the whole page of the layout view, then lets events run so that sizes and
    // visibility have settled before a test reads them.
    void Show(const wxString& page) {
        frame->View()->SetPage(page);
        PumpEventsFor(30);
    }

    FakeApplication app;
    OrvFrame* frame = nullptr;
};

TEST_F(LayoutTagsTest, InputIsAWordBox150WideUnlessToldOtherwise) {
    Show("<orvinput>");
    ASSERT_NE(frame->Input(), nullptr);
    EXPECT_EQ(frame->Input()->GetSize().x, 150);
    EXPECT_EQ(frame->Input()->GetParent(), frame->View());
    EXPECT_TRUE(frame->Input()->IsShown());

    // A second box on the page: the frame uses the later one, the earlier one stays there.
    Show("<ORVINPUT WIDTH=240><orvinput width=90>");
    auto boxes = ChildrenOf<OrvInput>(frame->View());
    // Counted from the end, with "at least two", so the check does not depend on whether the box
    // of the previous page is still a child of the view.
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(frame->Input(), boxes.back());
    EXPECT_EQ(boxes[boxes.size() - 2]->GetSize().x, 240);
    EXPECT_EQ(boxes.back()->GetSize().x, 90);
    EXPECT_TRUE(boxes[boxes.size() - 2]->IsShown());
}

TEST_F(LayoutTagsTest, DisplayAndStatusTakeTheGivenSizeAndKeepTheRestDefault) {
    Show("<orvdisplay><orvstatus>");
    ASSERT_NE(frame->Display(), nullptr);
    // The default sizes are measured here instead of being written down as numbers. They must be
    // taken before the loop, whose first page already replaces this one.
    const wxSize defaultDisplay = frame->Display()->GetSize();
    auto strips = ChildrenOf<OrvStatusBar>(frame->View());
    ASSERT_EQ(strips.size(), 1u);
    const wxSize defaultStrip = strips[0]->GetSize();

    const struct {
        const char* page;
        int width, height;  // -1: the default of the window
    } cases[] = {
        {"<orvdisplay width=300>", 300, -1},
        {"<orvdisplay height=120>", -1, 120},
        {"<orvdisplay width=310 height=210>", 310, 210},
        {"<orvdisplay width=wide height=130>", -1, 130},
        {"<orvstatus width=200 height=20>", 200, 20},
        {"<ORVSTATUS WIDTH=180>", 180, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Show(c.page);
        // One of the pages writes its tag in capitals, hence the lower-casing. The result selects
        // both the window to measure and the default size to compare it with.
        const bool display = wxString(c.page).Lower().Contains("orvdisplay");
        wxWindow* window = nullptr;
        if (display) {
            window = frame->Display();
        } else {
            auto made = ChildrenOf<OrvStatusBar>(frame->View());
            window = made.empty() ? nullptr : made.back();
        }
        ASSERT_NE(window, nullptr);
        const wxSize fallback = display ? defaultDisplay : defaultStrip;
        // Width and height are checked separately, since a tag may give just one. For "width=wide
        // height=130" the unusable width falls back to the measured default, while the height is
        // still 130.
        EXPECT_EQ(window->GetSize().x, c.width < 0 ? fallback.x : c.width);
        EXPECT_EQ(window->GetSize().y, c.height < 0 ? fallback.y : c.height);
        EXPECT_TRUE(window->IsShown());
        // The cast from wxWindow is unchecked and relies on both window types deriving from
        // HtmlView. A new window type added to the table must do so too.
        EXPECT_EQ(static_cast<HtmlView*>(window)->m_owner, frame);
    }
}

TEST_F(LayoutTagsTest, SpaceMakesExactGaps) {
    Show("<space />");
    auto spaces = SpaceCells(frame->View()->GetInternalRepresentation());
    ASSERT_EQ(spaces.size(), 1u);
    EXPECT_EQ(spaces[0]->GetWidth(), 0);
    EXPECT_EQ(spaces[0]->GetHeight(), 0);

    // An empty table row is as high as the space in it; without one it has no height at all.
    const wxString row = "<table cellpadding=0 cellspacing=0 border=0><tr><td>%s</td></tr></table>";
    Show(wxString::Format(row, ""));
    // Only the difference between the two heights is compared, because whatever else the page adds
    // to its height is in both measurements and cancels out.
    const int empty = frame->View()->GetInternalRepresentation()->GetHeight();
    Show(wxString::Format(row, "<space height=12 />"));
    const int spaced = frame->View()->GetInternalRepresentation()->GetHeight();
    EXPECT_GE(spaced - empty, 12);

    Show("x<space width=40 />y");
    spaces = SpaceCells(frame->View()->GetInternalRepresentation());
    ASSERT_EQ(spaces.size(), 1u);
    EXPECT_EQ(spaces[0]->GetWidth(), 40);
    EXPECT_EQ(spaces[0]->GetHeight(), 0);
}

TEST_F(LayoutTagsTest, SpaceWorksInEveryViewWindowsOnlyInTheLayoutView) {
    // The status strip's own page uses SPACE; so do pages shown in the display.
    Show("<orvdisplay width=200 height=100>");
    OrvDisplay* display = frame->Display();
    ASSERT_NE(display, nullptr);
    // Set on the display directly: Show would replace the page of the layout view, and with it the
    // display under test.
    display->SetPage("a<SPACE WIDTH=25 HEIGHT=7>b");
    auto spaces = SpaceCells(display->GetInternalRepresentation());
    ASSERT_EQ(spaces.size(), 1u);
    EXPECT_EQ(spaces[0]->GetWidth(), 25);
    EXPECT_EQ(spaces[0]->GetHeight(), 7);

    // A gap never grows past a bound, nor below nothing.
    display->SetPage("<space width=2000000000 height=-5>");
    spaces = SpaceCells(display->GetInternalRepresentation());
    ASSERT_EQ(spaces.size(), 1u);
    EXPECT_EQ(spaces[0]->GetWidth(), 4096);
    EXPECT_EQ(spaces[0]->GetHeight(), 0);

    // The window tags place nothing in the display, nor in a status strip.
    OrvInput* const input = frame->Input();
    display->SetPage("<orvinput><ORVDISPLAY width=50 height=50><orvstatus>");
    PumpEventsFor(30);
    EXPECT_TRUE(display->GetChildren().empty());
    EXPECT_EQ(frame->Display(), display);
    EXPECT_EQ(frame->Input(), input);
    auto strips = ChildrenOf<OrvStatusBar>(frame->View());
    // This page has no display in it, so the display pointer from above must not be used from here
    // on. The strips are listed again because the earlier list describes the previous page.
    Show("<orvstatus>");
    strips = ChildrenOf<OrvStatusBar>(frame->View());
    ASSERT_EQ(strips.size(), 1u);
    strips[0]->SetPage("<orvinput><orvstatus>");
    EXPECT_TRUE(strips[0]->GetChildren().empty());
}

}  // namespace
