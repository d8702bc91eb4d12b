// SPDX-License-Identifier: GPL-3.0-or-later
// Recognises the activation gesture in cursor samples taken 40 ms apart: a stroke to the right, a
// stroke down and to the left, another stroke to the right, then the mouse held still. Works only
// on the difference between consecutive samples.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"

class GestureRecognizer {
  public:
    // Direction of a sample; screen y grows downwards.
    enum Direction : std::uint8_t {
        Up = 0,
        UpRight = 1,
        Right = 2,
        DownRight = 3,
        Down = 4,
        DownLeft = 5,
        Left = 6,
        UpLeft = 7,
        Still = 8,
    };

    // Takes the next sample. Returns the point where the gesture began when this sample
    // completes it.
    std::optional<ScreenPoint> Feed(ScreenPoint cursor);

    // How much of the gesture has been seen: 0 nothing, 1 right, 2 right and down-left,
    // 3 right, down-left, right (waiting for the mouse to rest).
    int Phase() const { return m_phase; }
    // True when the mouse has rested long enough that nothing is under way: more samples of the
    // cursor at the same place would change nothing.
    bool AtRest() const;
    // At rest, the mouse is found elsewhere without samples on the way (a program put the
    // pointer there): as if it had rested there all along, the gesture starts from there.
    void RestAt(ScreenPoint cursor);
    ScreenPoint Anchor() const { return m_anchor; }

  private:
    void Step(Direction d, ScreenPoint cursor);

    ScreenPoint m_previous;
    Direction m_direction = Up;
    int m_phase = 0;
    std::int32_t m_restCount = 0;
    ScreenPoint m_anchor;
};
