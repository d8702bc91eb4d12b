// SPDX-License-Identifier: GPL-3.0-or-later
// Reads one target of the clipboard in the background, on a connection of its own: the request
// goes to the owner at once, and the answer, in one piece or in the pieces of an INCR transfer, is
// taken in by a thread of its own into one buffer (sized from the transfer's announcement when
// it gives one), then handed to the GUI thread. Nothing on the GUI thread waits for the contents,
// however large, nor for the round trips that fetch them.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/byte_buffer.h"
#include "platform/x11/x_handles.h"

class X11ClipboardSave {
  public:
    using Handler = std::function<void(bool saved, ByteBuffer bytes)>;

    X11ClipboardSave() = default;
    ~X11ClipboardSave();
    X11ClipboardSave(const X11ClipboardSave&) = delete;
    X11ClipboardSave& operator=(const X11ClipboardSave&) = delete;

    // The clipboard owner's targets; empty without an owner or an answer within timeoutMs. Drops
    // a save still running, as Begin does, without calling its handler. GUI thread.
    std::vector<std::string> Targets(int timeoutMs);

    // Asks the owner for the target and returns once the server has passed the request on, so
    // that the owner sees it before any input sent afterwards. onDone gets the contents on the GUI
    // thread, or saved false when the owner refuses, goes away, sends more than maxBytes, or lets
    // timeoutMs pass without an answer or, sending in pieces, without a piece. Drops a save still
    // running, without calling its handler. False, with no call, when there is no owner or no
    // connection. GUI thread.
    bool Begin(const std::string& target, std::size_t maxBytes, int timeoutMs, Handler onDone);

  private:
    bool Open();
    // Ends the save running, if any: its thread is joined and its answer dropped.
    void Stop();
    // The save's thread: takes in the answer until it is whole, refused or late.
    void Run();
    // Handles one event of the connection; true when the save has ended (m_saved says how).
    bool HandleEvent(const XEvent& event);
    // Appends the property's value to the bytes, deleting it (which asks an INCR owner for the
    // next piece); announced is set for the announcement of a transfer in pieces, whose size is
    // reserved. False when it cannot be read or holds more than the room left.
    bool TakeProperty(bool& announced);
    // On the GUI thread: hands the finished save's answer over.
    static int OnDone(void* self);

    DisplayPtr m_display;
    Window m_window = 0;
    Atom m_clipboard = 0;
    Atom m_property = 0;
    Atom m_incr = 0;

    // Set on the GUI thread before the save's thread starts, read by it alone afterwards.
    Atom m_target = 0;
    std::size_t m_maxBytes = 0;
    unsigned m_timeoutMs = 0;
    Handler m_onDone;
    // The save's thread's own until it has ended, then the GUI thread's.
    bool m_inPieces = false;
    bool m_saved = false;
    ByteBuffer m_bytes;

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_doneMutex;
    unsigned m_doneSource = 0;  // the GUI loop's call of OnDone, while pending
};
