// SPDX-License-Identifier: GPL-3.0-or-later
#include "gesture_recognizer.h"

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
    const std::int64_t dx = std::int64_t(cursor.x) - m_previous.x;
    const std::int64_t dy = std::int64_t(cursor.y) - m_previous.y;
    if (std::llabs(dx) <= kStillPixels && std::llabs(dy) <= kStillPixels) {
        if (m_direction != Still) {
            m_direction = Still;
        } else {
            ++m_restCount;
            if (m_phase == 3 && m_restCount >= kFireRest) {
                fired = m_anchor;
                m_phase = 0;
                m_anchor = cursor;
            }
            if (m_phase != 3 && m_restCount >= kAbandonRest) {
                // While the mouse rests the anchor follows it: the gesture starts from there.
                m_phase = 0;
                m_anchor = cursor;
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
    m_previous = cursor;
    return fired;
}

bool GestureRecognizer::AtRest() const {
    // A finished gesture has rested kFireRest samples, more than kAbandonRest.
    return m_direction == Still && m_phase == 0 && m_restCount >= kAbandonRest;
}

void GestureRecognizer::RestAt(ScreenPoint cursor) {
    m_previous = cursor;
    m_anchor = cursor;
}

void GestureRecognizer::Step(Direction d, ScreenPoint cursor) {
    if (m_direction != d) {
        // One sample in a new direction neither advances nor abandons the gesture.
        m_direction = d;
        return;
    }
    m_restCount = 0;
    if (d == Right) {
        m_phase = m_phase == 2 || m_phase == 3 ? 3 : 1;
    } else if (d == DownLeft && (m_phase == 1 || m_phase == 2)) {
        m_phase = 2;
    } else {
        m_phase = 0;
        m_anchor = cursor;
    }
}
