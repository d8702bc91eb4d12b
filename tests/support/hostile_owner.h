// SPDX-License-Identifier: GPL-3.0-or-later
// A clipboard owner in an X connection of its own, answering from its own thread, as the programs
// that make keeping the clipboard hard do: one that holds its contents back until the test lets
// them go (or never), and one that sends them in pieces (INCR) as fast as they are taken.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class HostileOwner {
  public:
    enum class Sending {
        AtOnce,
        // The contents wait for Release; without it, they never come.
        WhenReleased,
        // In pieces of 64 KiB, each as soon as the one before has been taken.
        InPieces,
        // Announces a transfer in pieces and then sends none.
        StallsInPieces,
    };
    // Takes the clipboard, offering each target with its bytes (and TARGETS). The first target
    // holds the contents, which go out as sending says; the others are answered at once.
    HostileOwner(std::vector<std::pair<std::string, std::string>> targets, Sending sending);
    HostileOwner(const std::string& target, const std::string& bytes, Sending sending)
        : HostileOwner({{target, bytes}}, sending) {}
    ~HostileOwner();
    bool Connected() const;

    // True once someone has asked for the contents.
    bool Asked() const;
    // True once the contents have gone out whole to somebody.
    bool Sent() const;
    // Lets the contents go to whoever asked (and to later askers at once).
    void Release();

  private:
    struct State;
    std::unique_ptr<State> state;
};
