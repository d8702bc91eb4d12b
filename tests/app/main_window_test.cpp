// SPDX-License-Identifier: GPL-3.0-or-later
// The application's main window with the real frame: finding, creating, minimising and raising
// it, its history, and its placement near a point.
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "dictionary/dictionary.h"
#include "fake_application.h"
#include "gui_test.h"
#include "lookup/lookup.h"
#include "platform/platform.h"
#include "skin/skin.h"
#include "ui/frame_placement.h"
#include "ui/orv_display.h"
#include "ui/orv_frame.h"

namespace {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        skin.SetSkin("default");
        lookup = Lookup(OpenDictionary(BuildDir()));
        // The resident window's part: the invisible parent the frame goes with.
        parent = new wxFrame(nullptr, wxID_ANY, "orvik_rsdwin");
        window = std::make_unique<MainWindow>(parent, FrameContext{app, lookup, skin, nullptr},
                                              GetX11Platform());
        // What the frame's own links and word box ask for comes back to it, as in the program.
        app.show = [this](const wxString& word) { window->ShowTranslation(word); };
    }

    void TearDown() override {
        window.reset();
        delete parent;
        PumpEventsFor(20);
    }

    wxString CurrentAddress() {
        OrvFrame* frame = window->Find();
        if (!frame || !frame->Display()) return "(no display)";
        return frame->Display()->History().Current();
    }

    FakeApplication app;
    Lookup lookup;
    Skin skin{BuildDir(), TestUserDir()};
    wxFrame* parent = nullptr;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

TEST_F(MainWindowTest, RaiseCreatesTheFrameOnce) {
    window->Minimize();
    EXPECT_EQ(window->Find(), nullptr) << "minimise created a frame";
    window->Back();
    window->Forward();
    EXPECT_EQ(window->Find(), nullptr) << "the history created a frame";

    window->Raise();
    OrvFrame* frame = window->Find();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetId(), kMainFrameId);
    EXPECT_EQ(frame->GetParent(), parent);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(CurrentAddress(), "page:welcome.htm");

    // Minimising needs a window manager, which the test display lacks: only that the message
    // keeps the frame and that showing again reuses it is seen here.
    window->Minimize();
    window->Raise();
    EXPECT_EQ(window->Find(), frame) << "a second frame was made";
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(MainWindowTest, AClosedFrameIsNotReusedWhileItIsBeingDestroyed) {
    window->ShowTranslation("cat");
    OrvFrame* first = window->Find();
    ASSERT_NE(first, nullptr);
    first->Destroy();  // what closing the window does; the deletion itself comes later
    EXPECT_EQ(window->Find(), nullptr);
    window->ShowTranslation("dog");
    OrvFrame* second = window->Find();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(CurrentAddress(), "dog");
    PumpEventsFor(50);
    EXPECT_EQ(window->Find(), second);
}

TEST_F(MainWindowTest, HistoryStepsThroughThePages) {
    window->ShowTranslation("cat");
    window->ShowTranslation("dog");
    EXPECT_EQ(CurrentAddress(), "dog");
    window->Back();
    EXPECT_EQ(CurrentAddress(), "cat");
    window->Forward();
    EXPECT_EQ(CurrentAddress(), "dog");
}

TEST_F(MainWindowTest, TranslationAtAPointPlacesTheFrameOnlyWhenAsked) {
    const wxPoint point(200, 300);
    window->ShowTranslation("cat");
    OrvFrame* frame = window->Find();
    ASSERT_NE(frame, nullptr);
    frame->PlaceAt(wxPoint(10, 20));
    window->ShowTranslationAt("dog", point, false);
    EXPECT_EQ(frame->GetPosition(), wxPoint(10, 20));

    window->ShowTranslationAt("cat", point, true);
    const FramePlacement place = PlaceFrameNearPoint(DisplayAreaAt(point), frame->GetSize(), point);
    EXPECT_EQ(frame->GetPosition(), wxPoint(place.x, place.y.value_or(20)));
    EXPECT_EQ(CurrentAddress(), "cat");
}

// A move the program did not make (a drag, the window manager's) is the user's: translations
// then leave the frame where it is until the user puts it away.
TEST_F(MainWindowTest, AFrameTheUserMovedStaysWhereTheyPutItUntilClosed) {
    const wxPoint point(200, 300);
    window->ShowTranslationAt("cat", point, true);
    OrvFrame* frame = window->Find();
    ASSERT_NE(frame, nullptr);
    const wxPoint nearPoint = frame->GetPosition();
    EXPECT_FALSE(frame->IsPlacedByUser());

    frame->Move(10, 20);
    EXPECT_TRUE(frame->IsPlacedByUser());
    window->ShowTranslationAt("dog", wxPoint(900, 700), true);
    EXPECT_EQ(frame->GetPosition(), wxPoint(10, 20));
    EXPECT_EQ(CurrentAddress(), "dog");

    frame->Close();
    window->ShowTranslationAt("cat", point, true);
    ASSERT_EQ(window->Find(), frame) << "a closed frame is kept for the next translation";
    EXPECT_FALSE(frame->IsPlacedByUser());
    EXPECT_EQ(frame->GetPosition(), nearPoint);
}
