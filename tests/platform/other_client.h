// SPDX-License-Identifier: GPL-3.0-or-later
// Another X client in the test process, on its own connection: it takes keys and changes the
// keyboard mapping as other programs on the desktop would.
#pragma once

#include <memory>

class OtherClient {
  public:
    OtherClient();
    ~OtherClient();
    bool Connected() const;

    // Grabs Ctrl+Alt+letter on the root window, as a program owning that shortcut does.
    void GrabCtrlAlt(char letter);
    // Moves the letter to a key that had no symbol; false when there is none. The destructor
    // puts the mapping back.
    bool MoveLetterToSpareKey(char letter);

  private:
    struct State;
    std::unique_ptr<State> state;
};
