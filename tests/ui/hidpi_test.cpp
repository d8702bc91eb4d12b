// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame on a screen of twice the density (run with GDK_SCALE=2): the skin's large
// picture is drawn pixel for pixel, at the ordinary picture's size and outline.
#include <gtest/gtest.h>
#include <wx/image.h>

#include "fake_application.h"
#include "gui_test.h"
#include "skin/skin.h"
#include "ui/orv_frame.h"
#include "ui_fixture.h"

namespace {

TEST(HiDpiFrame, SharpPictureAtTheOrdinarySize) {
    FakeApplication app;
    for (const char* name : {kDefaultSkinName, kDarkSkinName}) {
        SCOPED_TRACE(name);
        UseInstalledSkin();
        ASSERT_TRUE(TestSkin().SetSkin(name));
        auto* frame = new OrvLeftFrame(nullptr, 6001, "orvik", TestFrameContext(app));
        frame->Show();
        PumpEventsFor(100);
        ASSERT_EQ(frame->GetContentScaleFactor(), 2.0) << "not run with GDK_SCALE=2";

        const wxImage small(TestSkin().FindFile("background.png"));
        const wxImage large(TestSkin().FindFile("background@2x.png"));
        ASSERT_TRUE(small.IsOk());
        ASSERT_EQ(large.GetSize(), small.GetSize() * 2);
        const wxBitmap& picture = frame->GetBackgroundPicture();
        EXPECT_EQ(picture.GetScaleFactor(), 2.0);
        EXPECT_EQ(picture.GetSize(), large.GetSize());
        EXPECT_EQ(picture.GetLogicalSize(), small.GetSize());
        EXPECT_EQ(frame->GetSize(), small.GetSize());
        // The skin's own picture: the dark skin's title band is not the default's.
        const wxImage drawn = picture.ConvertToImage();
        const wxPoint band(large.GetWidth() / 2, 20);
        EXPECT_EQ(drawn.GetRed(band.x, band.y), large.GetRed(band.x, band.y));
        EXPECT_EQ(drawn.GetBlue(band.x, band.y), large.GetBlue(band.x, band.y));
        DestroyAndWait(frame);
    }
    UseInstalledSkin();
}

}  // namespace
