#include "activation/gesture_recognizer.h"

#include <cmath>
#include <cstdlib>

namespace {

// A movement of at most this many pixels on both axes between two samples counts as rest.
constexpr std::int64_t kStillPixels = 3;
// Consecutive rest samples that abandon a half-drawn gesture, and that complete a whole one.
constexpr std::int32_t kAbandonRest = 3;
constexpr std::int32_t kFireRest = 5;
// Close to tan 67.5° and tan 22.5°: eight sectors of about 45° around axes and diagonals.
constexpr double kSteep = 2.41;
constexpr double kFlat = 0.41;

}  // namespace

std::optional<ScreenPoint> GestureRecognizer::Feed(ScreenPoint cursor) {
    std::optional<ScreenPoint> fired;
    const std::int64_t dx = std::int64_t(cursor.x) - prev_.x;
    const std::int64_t dy = std::int64_t(cursor.y) - prev_.y;
    if (std::llabs(dx) <= kStillPixels && std::llabs(dy) <= kStillPixels) {
        if (dir_ != Still) {
            dir_ = Still;
        } else {
            ++restCount_;
            if (phase_ == 3 && restCount_ >= kFireRest) {
                fired = anchor_;
                phase_ = 0;
                anchor_ = cursor;
            }
            if (phase_ != 3 && restCount_ >= kAbandonRest) {
                // While the mouse rests the anchor follows it: the gesture starts from there.
                phase_ = 0;
                anchor_ = cursor;
            }
        }
    } else {
        // An exactly horizontal movement takes two steps: one stroke sample is enough for it.
        if (dy == 0) Step(dx >= 0 ? Right : Left, cursor);
        const double r = std::fabs(double(dx) / double(dy));  // infinite when dy is 0
        if (r > kSteep) {
            Step(dx >= 0 ? Right : Left, cursor);
        } else if (r < kFlat) {
            Step(dy > 0 ? Down : Up, cursor);
        } else if (dx >= 0) {
            Step(dy >= 0 ? DownRight : UpRight, cursor);
        } else {
            Step(dy >= 0 ? DownLeft : UpLeft, cursor);
        }
    }
    prev_ = cursor;
    return fired;
}

void GestureRecognizer::Step(Direction d, ScreenPoint cursor) {
    if (dir_ != d) {
        // One sample in a new direction neither advances nor abandons the gesture.
        dir_ = d;
        return;
    }
    restCount_ = 0;
    if (d == Right) {
        phase_ = phase_ == 2 || phase_ == 3 ? 3 : 1;
    } else if (d == DownLeft && (phase_ == 1 || phase_ == 2)) {
        phase_ = 2;
    } else {
        phase_ = 0;
        anchor_ = cursor;
    }
}
