// The gesture thread samples the cursor through the platform layer and reports the gesture.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "activation/mouse_gestures_thread.h"
#include "fake_platform.h"

namespace {

TEST(MouseGesturesThread, ReportsAGestureDrawnWithTheCursor) {
    wxInitializer wx;
    ASSERT_TRUE(wx.IsOk());
    FakePlatform fake;
    ScreenPoint p{200, 300};
    auto add = [&](int dx, int dy, int count) {
        for (int i = 0; i < count; ++i) {
            p.x += dx;
            p.y += dy;
            fake.cursorPositions.push_back(p);
        }
    };
    add(0, 0, 6);
    add(10, 1, 4);
    add(-10, 10, 4);
    add(10, 1, 4);
    // After the queue the fake keeps answering its last position: the mouse rests.

    std::mutex mutex;
    std::vector<wxPoint> reported;
    std::atomic<bool> seen{false};
    auto* thread = new MouseGesturesThread(fake, [&](const wxPoint& point) {
        std::lock_guard<std::mutex> lock(mutex);
        reported.push_back(point);
        seen = true;
    });
    ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    for (int i = 0; i < 250 && !seen; ++i) wxMilliSleep(20);
    // Let it rest a while longer: the rest must not report a second time.
    wxMilliSleep(400);
    thread->Delete();
    // The thread notices the request within one sample; the fake must outlive it.
    wxMilliSleep(300);

    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], wxPoint(200, 300));
}

}  // namespace
