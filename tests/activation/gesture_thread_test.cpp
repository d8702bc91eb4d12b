// SPDX-License-Identifier: GPL-3.0-or-later
// The gesture thread samples the cursor through the platform layer, on the platform's clock, and
// reports the gesture; where the platform tells it the pointer moves, it takes no sample while
// the mouse rests. Stopping it waits for the thread, so nothing is reported afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "activation/mouse_gestures_thread.h"
#include "fake_platform.h"

namespace {

constexpr unsigned kSampleMs = 40;

// Counts the thread's samples by its waits on the fake clock, which take no real time.
class SampleCounter {
  public:
    void Count() {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_samples;
        m_changed.notify_all();
    }
    // Generous: the machine may be loaded, and the clock itself does not wait.
    bool WaitFor(int samples) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30),
                                  [&] { return m_samples >= samples; });
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_samples = 0;
};

TEST(MouseGesturesThread, ReportsAGestureDrawnWithTheCursorOnThePlatformsClock) {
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
    const int drawn = static_cast<int>(fake.cursorPositions.size());
    // After the queue the fake keeps answering its last position: the mouse rests, long enough
    // to fire once and then to show that resting does not fire again.
    const int samples = drawn + 100;

    SampleCounter counter;
    fake.onSleep = [&](unsigned) { counter.Count(); };
    std::mutex mutex;
    std::vector<wxPoint> reported;
    std::vector<std::uint32_t> reportedAt;
    auto thread = std::make_unique<MouseGesturesThread>(fake, [&](const wxPoint& point) {
        std::lock_guard<std::mutex> lock(mutex);
        reported.push_back(point);
        reportedAt.push_back(fake.tickCount);  // the sampling thread is the fake's only user
    });
    ASSERT_TRUE(thread->Start());
    ASSERT_TRUE(counter.WaitFor(samples)) << "the thread did not sample on the platform's clock";
    thread.reset();

    // The thread has ended: the fake is the test's again.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], wxPoint(200, 300));
    // One wait of 40 ms per sample; the gesture fired on the sixth still sample after the last
    // stroke, before its wait.
    ASSERT_GE(fake.sleeps.size(), static_cast<size_t>(samples));
    EXPECT_TRUE(std::all_of(fake.sleeps.begin(), fake.sleeps.end(),
                            [](unsigned ms) { return ms == kSampleMs; }));
    EXPECT_EQ(reportedAt[0], 1000000u + (drawn + 5) * kSampleMs);
}

// A resting mouse costs a few samples, then none until the pointer moves; the gesture drawn
// after that is seen as a whole, from where it starts, and stopping ends the wait.
TEST(MouseGesturesThread, TakesNoSamplesWhileTheMouseRests) {
    FakePlatform fake;
    fake.reportsPointerMotion = true;
    fake.cursor = ScreenPoint{200, 300};
    std::mutex mutex;
    std::vector<wxPoint> reported;
    auto thread = std::make_unique<MouseGesturesThread>(fake, [&](const wxPoint& point) {
        std::lock_guard<std::mutex> lock(mutex);
        reported.push_back(point);
    });
    ASSERT_TRUE(thread->Start());
    ASSERT_TRUE(fake.pointerMotion.WaitForWaits(1)) << "the thread never waited for the mouse";
    // The thread is blocked in the wait, which the fake's lock orders after its samples.
    const std::size_t resting = fake.sleeps.size();
    EXPECT_LE(resting, 5u) << "samples of a mouse that never moved";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(fake.sleeps.size(), resting) << "sampled while the mouse rested";
    EXPECT_EQ(fake.pointerMotion.Waits(), 1);

    // Meanwhile a program put the pointer elsewhere, which no movement reports; the mouse
    // starts from there.
    ScreenPoint p{600, 100};
    fake.cursorPositions.push_back(p);
    const std::pair<int, int> strokes[] = {{10, 1}, {-10, 10}, {10, 1}};
    for (const auto& [dx, dy] : strokes) {
        for (int i = 0; i < 4; ++i) {
            p.x += dx;
            p.y += dy;
            fake.cursorPositions.push_back(p);
        }
    }
    const std::size_t drawn = fake.cursorPositions.size();
    fake.pointerMotion.Move();
    ASSERT_TRUE(fake.pointerMotion.WaitForWaits(2)) << "the thread did not come to rest again";
    {
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0], wxPoint(600, 100));
    }
    EXPECT_TRUE(fake.cursorPositions.empty());
    // The strokes, the rest that fires the gesture and nothing more; every wait one interval.
    EXPECT_LE(fake.sleeps.size(), resting + drawn + 7);
    EXPECT_TRUE(std::all_of(fake.sleeps.begin(), fake.sleeps.end(),
                            [](unsigned ms) { return ms == kSampleMs; }));
    // Returns at once although the mouse never moves again.
    thread.reset();
}

// Stop returns only once the sample in progress is over: a report cannot come after it.
TEST(MouseGesturesThread, StopWaitsForTheSampleInProgress) {
    FakePlatform fake;
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, release = false;
    int samples = 0;
    fake.onSleep = [&](unsigned) {
        std::unique_lock<std::mutex> lock(mutex);
        // The third sample is held up until the test lets it go.
        if (++samples != 3) return;
        held = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    };
    MouseGesturesThread thread(fake, nullptr);
    ASSERT_TRUE(thread.Start());
    EXPECT_FALSE(thread.Start()) << "a second thread on the same recogniser";
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return held; }));
    }
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        thread.Stop();
        stopped = true;
    });
    // However long the sample takes, Stop is still waiting for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(stopped);
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
        changed.notify_all();
    }
    stopper.join();
    EXPECT_TRUE(stopped);
    // Ended after the held sample: no further one began.
    EXPECT_EQ(samples, 3);
    // Stopping again, as the destructor will, is harmless.
    thread.Stop();
}

}  // namespace
