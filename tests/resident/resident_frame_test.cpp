// The resident window with the real main frame: finding, creating, minimising and raising it,
// its history through the messages, and its placement near a point.
#include <gtest/gtest.h>

#include <memory>

#include "activation/text_capture.h"
#include "dictionary.h"
#include "frame_placement.h"
#include "gui_test.h"
#include "orv_app.h"
#include "orv_display.h"
#include "orv_frame.h"
#include "orv_resident.h"
#include "platform/fake_platform.h"
#include "service_endpoint.h"
#include "settings.h"
#include "skin.h"

namespace {

// Runs an OrvResident over a fake platform and checks which main frame it finds, which page that
// frame's history stands at and where the frame sits. SetUp hands the resident to the app object
// once the skin and dictionary are in place, and TearDown takes it away again before deleting it.
// Tests either call the resident directly or go through Post, which sends a message to its window
// and pumps events. CurrentAddress looks the frame up anew, so it follows a replaced frame.
class ResidentFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OrvApp& app = wxGetApp();
        // Pages never reach out to the online service from a test.
        ServiceEndpoint endpoint;
        endpoint.host = "127.0.0.1";
        endpoint.port = 9;
        endpoint.timeoutSeconds = 1;
        SetServiceEndpoint(endpoint);
        CreateSkin(app.appDir, app.userDir).SetSkin("default");
        OpenDictionary(app.appDir);
        // The call returns the target that was set before, kept so that TearDown can put it back.
        previousTarget = SetCaptureTarget(CaptureTarget{});
        resident = new OrvResident;
        // The callback reads active when it is called, so a test can change the answer after
        // SetUp.
        resident->SetHost(ResidentHost{{}, {}, [this] { return active; }});
        app.resident = resident;
    }

    void TearDown() override {
        // Cleared before the delete, so that nothing run by the event loop below finds a dead
        // resident through the app.
        wxGetApp().resident = nullptr;
        delete resident;
        // Lets pending events, such as a frame's delayed deletion, run while the dictionary is
        // still open.
        PumpEventsFor(20);
        CloseDictionary();
        SetCaptureTarget(previousTarget);
    }

    // A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
    void Post(std::uint32_t message, std::int32_t wParam = 0, std::int32_t lParam = 0) {
        ASSERT_TRUE(fake->PostToWindow("orvik_rsdwin", message, wParam, lParam));
        PumpEventsFor(20);
    }

    wxString CurrentAddress() {
        OrvFrame* frame = resident->FindMainFrame();
        if (!frame || !frame->m_display) return "(no display)";
        return frame->m_display->History().Current();
    }

    // As a member it exists before SetUp and outlives TearDown, so the resident never runs without
    // it.
    ScopedFakePlatform fake;
    OrvResident* resident = nullptr;
    bool active = false;

  private:
    CaptureTarget previousTarget;
};

}  // namespace

TEST_F(ResidentFrameTest, ShowMessageCreatesTheFrameOnce) {
    Post(MSG_MINIMIZE_MAIN);
    EXPECT_EQ(resident->FindMainFrame(), nullptr) << "minimise created a frame";

    Post(MSG_SHOW_MAIN);
    OrvFrame* frame = resident->FindMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetId(), kMainFrameId);
    EXPECT_EQ(frame->GetParent(), resident);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(CurrentAddress(), "page:welcome.htm");

    // Minimising needs a window manager, which the test display lacks: only that the message
    // keeps the frame and that showing again reuses it is seen here.
    Post(MSG_MINIMIZE_MAIN);
    Post(MSG_SHOW_MAIN);
    EXPECT_EQ(resident->FindMainFrame(), frame) << "a second frame was made";
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(ResidentFrameTest, AClosedFrameIsNotReusedWhileItIsBeingDestroyed) {
    resident->ShowTranslation("cat");
    OrvFrame* first = resident->FindMainFrame();
    ASSERT_NE(first, nullptr);
    first->Destroy();  // what closing the window does; the deletion itself comes later
    // The object still exists here, so the lookup has to pass over a frame that is marked for
    // deletion.
    EXPECT_EQ(resident->FindMainFrame(), nullptr);
    resident->ShowTranslation("dog");
    OrvFrame* second = resident->FindMainFrame();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(CurrentAddress(), "dog");
    // Gives the first frame's deletion time to happen; it must not make the resident lose the
    // second.
    PumpEventsFor(50);
    EXPECT_EQ(resident->FindMainFrame(), second);
}

TEST_F(ResidentFrameTest, HistoryMessagesStepThroughThePages) {
    resident->ShowTranslation("cat");
    resident->ShowTranslation("dog");
    EXPECT_EQ(CurrentAddress(), "dog");
    Post(MSG_HISTORY_BACK);
    EXPECT_EQ(CurrentAddress(), "cat");
    Post(MSG_HISTORY_FORWARD);
    EXPECT_EQ(CurrentAddress(), "dog");
}

TEST_F(ResidentFrameTest, TranslationAtAPointPlacesTheFrameOnlyWhenNotActive) {
    const wxPoint point(200, 300);
    active = true;
    resident->ShowTranslation("cat");
    OrvFrame* frame = resident->FindMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->Move(10, 20);
    resident->ShowTranslationAt("dog", point);
    EXPECT_EQ(frame->GetPosition(), wxPoint(10, 20));

    active = false;
    resident->ShowTranslationAt("cat", point);
    const FramePlacement place = PlaceFrameNearPoint(DisplayAreaAt(point), frame->GetSize(), point);
    // The y is optional: without one the frame keeps its own, which is 20 from the Move above.
    EXPECT_EQ(frame->GetPosition(), wxPoint(place.x, place.y.value_or(20)));
    EXPECT_EQ(CurrentAddress(), "cat");
}
