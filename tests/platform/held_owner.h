// A clipboard owner in another X connection that lists its one target at once but holds the
// contents back until the test lets them go, as a program busy encoding a large picture does.
#pragma once

#include <memory>
#include <string>

class HeldOwner {
  public:
    // Takes the clipboard, offering target with bytes; answers from its own thread.
    HeldOwner(const std::string& target, const std::string& bytes);
    ~HeldOwner();
    bool Connected() const;

    // True once someone has asked for the contents.
    bool Asked() const;
    // Lets the contents go to whoever asked (and to later askers at once).
    void Release();

  private:
    struct State;
    std::unique_ptr<State> state;
};
