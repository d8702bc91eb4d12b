// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer's movement on an X11 desktop, from the raw motion events that the input extension
// (XInput 2) sends to the root window: whichever window the pointer is over, and without asking
// the server anything while the mouse rests.
#pragma once

#include "platform/platform.h"
#include "platform/x11/x_handles.h"

class X11PointerMotionWatch : public PointerMotionWatch {
  public:
    // Null when there is no display or the server lacks XInput 2.
    static std::unique_ptr<X11PointerMotionWatch> Create();
    ~X11PointerMotionWatch() override;
    X11PointerMotionWatch(const X11PointerMotionWatch&) = delete;
    X11PointerMotionWatch& operator=(const X11PointerMotionWatch&) = delete;

    void Forget() override;
    Outcome Wait() override;
    void Interrupt() override;

  private:
    X11PointerMotionWatch(DisplayPtr display, int wakeFd);
    // Reads every event that has arrived; true when one of them was a movement.
    bool TakeEvents();

    DisplayPtr m_display;
    // Written once by Interrupt and never read: readable from then on, it ends every wait.
    int m_wakeFd;
    bool m_broken = false;
};
