// SPDX-License-Identifier: GPL-3.0-or-later
// The recogniser fed the cursor samples of a user's movements, 40 ms apart.
#include "activation/gesture_recognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// count samples, each moving the cursor by (dx, dy); (0, 0) is the mouse at rest.
struct Run {
    int dx;
    int dy;
    int count;
};

Run Rest(int count) {
    return Run{0, 0, count};
}

struct Fire {
    int sample;  // index of the sample that completed the gesture
    ScreenPoint point;
};

struct GestureCase {
    std::string name;
    std::vector<Run> runs;
    std::vector<Fire> fires;
};

void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

// Starts with the cursor at (500, 500), held still long enough to settle there.
std::vector<Fire> Replay(const std::vector<Run>& runs) {
    GestureRecognizer recognizer;
    std::vector<Fire> fires;
    ScreenPoint cursor{500, 500};
    int sample = 0;
    auto feed = [&] {
        if (auto point = recognizer.Feed(cursor)) fires.push_back(Fire{sample, *point});
        ++sample;
    };
    for (int i = 0; i < 10; ++i) feed();
    for (const Run& run : runs) {
        for (int i = 0; i < run.count; ++i) {
            cursor.x += run.dx;
            cursor.y += run.dy;
            feed();
        }
    }
    return fires;
}

// The ten settling samples come first, so the first sample of the runs has index 10.
const std::vector<GestureCase> kCases = {
    {"WholeGestureFiresOnSixthStillSample",
     {{10, 1, 5}, {-10, 10, 5}, {10, 1, 5}, Rest(10)},
     {{10 + 15 + 5, {500, 500}}}},
    {"ThreeRestsAfterFirstStrokeKeepTheGesture",
     {{10, 1, 5}, Rest(3), {-10, 10, 5}, {10, 1, 5}, Rest(10)},
     {{10 + 18 + 5, {500, 500}}}},
    {"FourRestsAfterFirstStrokeAbandonIt",
     {{10, 1, 5}, Rest(4), {-10, 10, 5}, {10, 1, 5}, Rest(10)},
     {}},
    {"SingleHorizontalSamplesAreStrokes",
     {{10, 0, 1}, {-10, 10, 2}, {10, 0, 1}, Rest(10)},
     {{10 + 4 + 5, {500, 500}}}},
    {"SingleSlantedSamplesAreNotStrokes", {{10, 1, 1}, {-10, 10, 2}, {10, 1, 1}, Rest(10)}, {}},
    {"LeftStrokeAbandons", {{10, 0, 5}, {-10, 0, 2}, {-10, 10, 5}, {10, 1, 5}, Rest(10)}, {}},
    // Drawn again after the abandoned attempt, the gesture is reported from where the mouse
    // rested in between: (500 + 50 - 20 - 50 + 50, 500 + 50 + 5).
    {"RedrawnAfterAbandoningFiresFromTheRest",
     {{10, 0, 5},
      {-10, 0, 2},
      {-10, 10, 5},
      {10, 1, 5},
      Rest(10),
      {10, 1, 5},
      {-10, 10, 5},
      {10, 1, 5},
      Rest(10)},
     {{10 + 42 + 5, {530, 555}}}},
    {"OneStraySampleInsideAStrokeIsIgnored",
     {{10, 0, 2},
      {10, 10, 1},
      {10, 0, 2},
      {-10, 10, 5},
      {10, 1, 2},
      {10, 10, 1},
      {10, 1, 2},
      Rest(10)},
     {{10 + 15 + 5, {500, 500}}}},
    {"RepeatedDownStrokeAbandons",
     {{10, 1, 5}, {0, 10, 2}, {-10, 10, 5}, {10, 1, 5}, Rest(10)},
     {}},
    {"SmallMovementsNeverCount", {{3, 0, 20}, {-3, 3, 20}, {3, 1, 20}, Rest(10), {2, -3, 30}}, {}},
    {"FiresOnceHoweverLongTheRest",
     {{10, 1, 5}, {-10, 10, 5}, {10, 1, 5}, Rest(100)},
     {{10 + 15 + 5, {500, 500}}}},
    {"DrawnTwiceFiresTwice",
     {{10, 1, 5},
      {-10, 10, 5},
      {10, 1, 5},
      Rest(10),
      {10, 1, 5},
      {-10, 10, 5},
      {10, 1, 5},
      Rest(10)},
     {{10 + 15 + 5, {500, 500}}, {10 + 40 + 5, {550, 560}}}},
};

class GestureRecognizerTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(GestureRecognizerTest, FiresWhereExpected) {
    const GestureCase& c = GetParam();
    std::vector<Fire> fires = Replay(c.runs);
    ASSERT_EQ(fires.size(), c.fires.size());
    for (size_t i = 0; i < fires.size(); ++i) {
        EXPECT_EQ(fires[i].sample, c.fires[i].sample) << "fire " << i;
        EXPECT_EQ(fires[i].point.x, c.fires[i].point.x) << "fire " << i;
        EXPECT_EQ(fires[i].point.y, c.fires[i].point.y) << "fire " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, GestureRecognizerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The anchor follows the resting mouse, so the gesture is reported from where drawing began
// even after the mouse wandered before.
TEST(GestureRecognizer, AnchorFollowsTheRestingMouse) {
    GestureRecognizer recognizer;
    for (ScreenPoint p : {ScreenPoint{100, 100}, ScreenPoint{100, 100}, ScreenPoint{100, 100},
                          ScreenPoint{100, 100}, ScreenPoint{100, 100}}) {
        recognizer.Feed(p);
    }
    EXPECT_EQ(recognizer.Anchor(), (ScreenPoint{100, 100}));
    for (int x = 110; x <= 300; x += 10) recognizer.Feed(ScreenPoint{x, 120});
    for (int i = 0; i < 5; ++i) recognizer.Feed(ScreenPoint{300, 120});
    EXPECT_EQ(recognizer.Anchor(), (ScreenPoint{300, 120}));
    EXPECT_EQ(recognizer.Phase(), 0);
}

// Coordinates far apart (multi-monitor setups with negative positions) must not overflow.
TEST(GestureRecognizer, ExtremeJumpsAreOrdinaryMovements) {
    GestureRecognizer recognizer;
    recognizer.Feed(ScreenPoint{INT32_MIN, 0});
    recognizer.Feed(ScreenPoint{INT32_MAX, 0});
    recognizer.Feed(ScreenPoint{INT32_MIN, 0});
    EXPECT_EQ(recognizer.Phase(), 0);
}

}  // namespace
