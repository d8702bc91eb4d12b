// SPDX-License-Identifier: GPL-3.0-or-later
// The skinned frame built from the build's default skin: size, outline, first placement, saved
// position, icons, painting over the picture, dragging and the missing-picture fallback.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/uiaction.h>

#include <memory>
#include <optional>

#include "fake_application.h"
#include "gui_test.h"
#include "settings/config_file.h"
#include "settings/frame_position.h"
#include "skin/skin.h"
#include "ui/orv_display.h"
#include "ui/orv_frame.h"
#include "ui/orv_status_bar.h"
#include "ui_fixture.h"

namespace {

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseInstalledSkin();
        ForgetFramePosition();
    }
    void TearDown() override {
        if (frame) {
            EXPECT_TRUE(DestroyAndWait(frame));
        }
    }
    OrvFrame* Open() { return Open(TestSkin()); }
    OrvFrame* Open(const Skin& skin) {
        frame = new OrvLeftFrame(
            nullptr, 6001, "orvik",
            FrameContext{app, TestLookup(), skin, nullptr, PageColours(), &TestSettingsStore()});
        frame->Show();
        PumpEventsFor(50);
        return frame;
    }
    void CloseAndWait() {
        FrameWatch watch(frame);
        frame->Close(false);
        ASSERT_TRUE(PumpEventsUntil([&] { return watch.Gone(); }));
        frame = nullptr;
    }

    FakeApplication app;
    // A skin other than the test skin; it outlives the frame that uses it.
    std::unique_ptr<Skin> otherSkin;
    OrvFrame* frame = nullptr;
};

TEST_F(FrameTest, TakesTheSizeOfThePictureAndTheLayoutPageWindows) {
    Open();
    wxImage picture(TestSkin().FindFile("background.png"));
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(frame->GetSize(), picture.GetSize());
    EXPECT_EQ(frame->View()->GetSize(), frame->GetClientSize());
    EXPECT_EQ(frame->GetId(), 6001);
    EXPECT_EQ(frame->GetName(), "frame");
    ASSERT_NE(frame->Input(), nullptr);
    ASSERT_NE(frame->Display(), nullptr);
    int strips = 0;
    for (wxWindow* child : frame->View()->GetChildren())
        if (dynamic_cast<OrvStatusBar*>(child)) ++strips;
    EXPECT_EQ(strips, 1);
    // Every window of the layout lies inside the picture.
    for (wxWindow* child : frame->View()->GetChildren())
        EXPECT_TRUE(wxRect(frame->GetClientSize()).Contains(child->GetRect())) << child->GetName();
}

TEST_F(FrameTest, FirstPlacementIsNearTheTopRightOfTheDisplay) {
    Open();
    const wxRect area = wxGetClientDisplayRect();  // one display under Xvfb
    EXPECT_EQ(frame->GetPosition().x + frame->GetSize().x, area.GetRight() + 1 - 141);
    EXPECT_EQ(frame->GetPosition().y, area.y + 160);
}

TEST_F(FrameTest, PositionIsSavedOnCloseAndUsedByTheNextFrame) {
    Open();
    frame->Move(300, 200);
    PumpEventsFor(30);
    CloseAndWait();
    long x = 0, y = 0;
    EXPECT_TRUE(TestSettingsStore().Read("posx", &x));
    EXPECT_TRUE(TestSettingsStore().Read("posy", &y));
    EXPECT_EQ(wxPoint(x, y), wxPoint(300, 200));

    Open();
    EXPECT_EQ(frame->GetPosition(), wxPoint(300, 200));

    // Only "posx" saved: the pair is incomplete and the first placement applies.
    DestroyAndWait(frame);
    frame = nullptr;
    ForgetSavedKeys({"posy"});
    Open();
    EXPECT_EQ(frame->GetPosition().y, wxGetClientDisplayRect().y + 160);
}

TEST_F(FrameTest, IconsComeInFourSizesOnceTheFrameHasPainted) {
    Open();
    ASSERT_TRUE(PumpEventsUntil([&] { return !frame->GetIcons().IsEmpty(); }));
    const wxIconBundle& icons = frame->GetIcons();
    ASSERT_EQ(icons.GetIconCount(), 4u);
    for (int size : {16, 32, 48, 256})
        EXPECT_EQ(icons.GetIconOfExactSize(size).GetWidth(), size) << size;
}

TEST_F(FrameTest, OutlineLeavesOutTheTransparentPixels) {
    wxImage installed(TestSkin().FindFile("background.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(installed.IsOk());
    wxRegion shape = FrameShape(installed);
    const int w = installed.GetWidth(), h = installed.GetHeight();
    EXPECT_EQ(shape.Contains(0, 0), wxOutRegion);
    EXPECT_EQ(shape.Contains(w - 1, 0), wxOutRegion);
    EXPECT_EQ(shape.Contains(0, h - 1), wxOutRegion);
    EXPECT_EQ(shape.Contains(w - 1, h - 1), wxOutRegion);
    EXPECT_EQ(shape.Contains(w / 2, h / 2), wxInRegion);
    EXPECT_EQ(shape.Contains(0, h / 2), wxInRegion);
    EXPECT_EQ(shape.Contains(w / 2, 0), wxInRegion);
    // Pixel for pixel the outline of the picture's mask.
    wxImage masked = installed.Copy();
    masked.ConvertAlphaToMask(wxIMAGE_ALPHA_THRESHOLD);
    wxRegion difference = shape;
    difference.Xor(wxRegion(wxBitmap(masked)));
    EXPECT_TRUE(difference.IsEmpty());

    // Small pictures written and read back as PNG files, as the frame loads them.
    const struct {
        const char* name;
        int cornerAlpha;  // -1: no alpha channel
        bool shaped;
    } cases[] = {
        {"opaque", -1, false},
        {"clear corner", 0, true},
        {"half-clear corner", 128, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxImage image(8, 6);
        image.SetRGB(wxRect(0, 0, 8, 6), 200, 100, 50);
        if (c.cornerAlpha >= 0) {
            image.InitAlpha();
            image.SetAlpha(0, 0, static_cast<unsigned char>(c.cornerAlpha));
        }
        wxString path = wxFileName::CreateTempFileName("orvik-shape");
        ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        wxImage loaded(path, wxBITMAP_TYPE_PNG);
        wxRemoveFile(path);
        wxRegion region = FrameShape(loaded);
        EXPECT_EQ(region.Contains(0, 0), c.shaped ? wxOutRegion : wxInRegion);
        EXPECT_EQ(region.Contains(1, 0), wxInRegion);
        EXPECT_EQ(region.GetBox(), wxRect(0, 0, 8, 6));
    }
}

TEST_F(FrameTest, ViewsPaintThePictureBehindThemAndTheOutlineShapesTheWindow) {
    Open();
    frame->Move(100, 100);
    frame->ShowPrompt();
    PumpEventsFor(300);
    wxImage screen = GrabScreen();
    ASSERT_TRUE(screen.IsOk());
    wxImage picture(TestSkin().FindFile("background.png"));
    const wxPoint origin = frame->GetScreenPosition();
    auto screenAt = [&](wxPoint p) {
        p += origin;
        return wxColour(screen.GetRed(p.x, p.y), screen.GetGreen(p.x, p.y),
                        screen.GetBlue(p.x, p.y));
    };
    auto pictureAt = [&](wxPoint p) {
        return wxColour(picture.GetRed(p.x, p.y), picture.GetGreen(p.x, p.y),
                        picture.GetBlue(p.x, p.y));
    };
    // Spots of the layout view, of the display and of the status strip where nothing is
    // written: each shows the picture behind it.
    const wxPoint spots[] = {
        {200, 42},  // title band, under the layout view
        {5, 300},   // margin beside the display
        {frame->Display()->GetPosition().x + frame->Display()->GetSize().x - 4,
         frame->Display()->GetPosition().y + frame->Display()->GetSize().y - 4},
        {20, picture.GetHeight() - 6},  // under the status strip
    };
    for (const wxPoint& spot : spots)
        EXPECT_EQ(screenAt(spot), pictureAt(spot)) << spot.x << "," << spot.y;
    // The transparent corner is not part of the window.
    EXPECT_NE(screenAt(wxPoint(1, 1)), pictureAt(wxPoint(5, 300)));
    EXPECT_NE(screenAt(wxPoint(1, 1)), pictureAt(wxPoint(200, 42)));
}

// The place the user drags the window to is theirs: written without waiting for the window to be
// closed, taken by the next frame (as after a restart), and given up when the window is closed.
TEST_F(FrameTest, DraggingAnUncoveredSpotMovesTheWindowAndTheNextFrameStandsThere) {
    Open();
    frame->PlaceAt(wxPoint(200, 150));
    PumpEventsFor(50);
    EXPECT_FALSE(frame->IsPlacedByUser());
    const wxPoint start = frame->GetPosition();
    wxUIActionSimulator sim;
    // The margin between the word box and the display is part of the layout page only.
    const wxPoint grab = frame->ClientToScreen(wxPoint(200, frame->Display()->GetPosition().y - 4));
    sim.MouseMove(grab);
    PumpEventsFor(50);
    sim.MouseDown();
    PumpEventsFor(50);
    for (int step = 1; step <= 5; ++step) {
        sim.MouseMove(grab + wxPoint(step * 12, step * 8));
        PumpEventsFor(40);
    }
    sim.MouseUp();
    PumpEventsFor(50);
    EXPECT_EQ(frame->GetPosition(), start + wxPoint(60, 40));
    EXPECT_TRUE(frame->IsPlacedByUser());
    const auto saved = [] {
        const std::optional<FramePosition> position = ReadFramePosition(TestSettingsStore());
        return position ? *position : FramePosition{wxPoint(-1, -1), false};
    };
    EXPECT_TRUE(PumpEventsUntil([&] { return saved().chosenByUser; }, 3000));
    EXPECT_EQ(saved().at, start + wxPoint(60, 40));

    // Gone without being closed, as at the end of the program.
    ASSERT_TRUE(DestroyAndWait(frame));
    frame = nullptr;
    Open();
    EXPECT_EQ(frame->GetPosition(), start + wxPoint(60, 40));
    EXPECT_TRUE(frame->IsPlacedByUser());

    CloseAndWait();
    EXPECT_FALSE(saved().chosenByUser);
    EXPECT_EQ(saved().at, start + wxPoint(60, 40));
}

TEST_F(FrameTest, WithoutItsPictureTheFrameStaysUsable) {
    wxString emptyApp = wxFileName::CreateTempFileName("orvik-noskin");
    wxRemoveFile(emptyApp);
    wxMkdir(emptyApp, 0700);
    // With no skin directory the bare names are looked for in the working directory.
    const wxString cwd = wxGetCwd();
    wxSetWorkingDirectory(emptyApp);
    {
        LogCapture log;
        otherSkin = std::make_unique<Skin>(emptyApp, TestUserDir());
        Open(*otherSkin);
        EXPECT_TRUE(log.Contains("The file background.png can not be found"));
        EXPECT_TRUE(log.Contains("The file orvik.htm can not be found"));
    }
    EXPECT_FALSE(frame->GetBackgroundPicture().IsOk());
    EXPECT_EQ(frame->GetSize(), wxSize(OrvFrame::kFallbackWidth, OrvFrame::kFallbackHeight));
    EXPECT_EQ(frame->Input(), nullptr);
    EXPECT_EQ(frame->Display(), nullptr);
    // The operations skip the missing windows.
    frame->ShowWord("apple");
    frame->ShowPrompt();
    frame->GoBack();
    frame->GoForward();
    wxSetWorkingDirectory(cwd);
    wxFileName::Rmdir(emptyApp, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace
