// Reads one target of the clipboard in the background, on a connection of its own: the request
// goes to the owner at once, and the answer, in one piece or in the pieces of an INCR transfer, is
// collected from the GUI main loop as it arrives, a few milliseconds of it per turn, into one
// buffer sized from the transfer's announcement. Nothing waits for the contents, however large.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/byte_buffer.h"
#include "platform/x_handles.h"

class X11ClipboardSave {
  public:
    using Handler = std::function<void(bool saved, ByteBuffer bytes)>;

    X11ClipboardSave() = default;
    ~X11ClipboardSave();
    X11ClipboardSave(const X11ClipboardSave&) = delete;
    X11ClipboardSave& operator=(const X11ClipboardSave&) = delete;

    // The clipboard owner's targets; empty without an owner or an answer within timeoutMs.
    std::vector<std::string> Targets(int timeoutMs);

    // Asks the owner for the target and returns once the server has passed the request on, so
    // that the owner sees it before any input sent afterwards. onDone gets the contents on the GUI
    // thread, or saved false when the owner refuses, goes away, sends more than maxBytes, or lets
    // timeoutMs pass without an answer or, sending in pieces, without a piece. Drops a save still running, without calling its handler.
    // False, with no call, when there is no owner or no connection.
    bool Begin(const std::string& target, std::size_t maxBytes, int timeoutMs, Handler onDone);

    // Handles the events that have arrived on the connection; the handler may run from here.
    // Called from the main loop when the connection has something to read.
    void ProcessEvents();

  private:
    bool Open();
    void Stop();
    void HandleEvent(const XEvent& event);
    // Appends the property's value to the bytes, deleting it (which asks an INCR owner for the
    // next piece); announced is set for the announcement of a transfer in pieces, whose size is
    // reserved. False when it cannot be read or holds more than the room left.
    bool TakeProperty(bool& announced);
    void Finish(bool saved);

    static int OnIdle(void* self);
    static int OnTimeout(void* self);

    DisplayPtr m_display;
    Window m_window = 0;
    Atom m_clipboard = 0;
    Atom m_property = 0;
    Atom m_incr = 0;
    unsigned m_readWatch = 0;

    bool m_running = false;
    bool m_inPieces = false;
    Atom m_target = 0;
    std::size_t m_maxBytes = 0;
    ByteBuffer m_bytes;
    Handler m_onDone;
    unsigned m_idle = 0;
    unsigned m_timeout = 0;
    unsigned m_timeoutMs = 0;
};
