// SPDX-License-Identifier: GPL-3.0-or-later
// Serves kept contents on the clipboard from a connection of its own, as the owner: every form
// of them is made from the one kept buffer, and a large one goes out in pieces (INCR), one piece
// per event, so neither memory nor the main loop carries the whole at once. The same connection
// follows the clipboard's changes of owner with their server times, which tell one copy from the
// next.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clipboard_text_forms.h"
#include "platform/platform.h"
#include "platform/x11/x_handles.h"

class X11ClipboardOwner {
  public:
    X11ClipboardOwner() = default;
    ~X11ClipboardOwner();
    X11ClipboardOwner(const X11ClipboardOwner&) = delete;
    X11ClipboardOwner& operator=(const X11ClipboardOwner&) = delete;

    // Opens the connection and starts following the clipboard; false when there is no display.
    bool Open();
    // The window that owns the clipboard while contents are served; 0 before Open.
    Window OwnerWindow() const { return m_window; }

    // The copy the clipboard holds now.
    ClipboardCopy Current();
    // See Platform::PutBackClipboard.
    bool PutBack(std::shared_ptr<const ClipboardContents> contents, const ClipboardCopy& copy);
    // The contents served, while the clipboard is still this connection's.
    std::shared_ptr<const ClipboardContents> Served();

    // Handles what has arrived, a bounded amount at a time; the rest on the next turn of the loop.
    void ProcessEvents();

  private:
    // One request being answered in pieces.
    struct Transfer {
        Window requestor = 0;
        Atom property = 0;
        Atom type = 0;
        std::shared_ptr<const ClipboardContents> contents;
        TextConversion conversion = TextConversion::AsIs;
        std::size_t offset = 0;
        bool ended = false;  // the empty piece that ends it has gone out
        std::uint32_t lastMs = 0;
    };

    void HandleEvent(const XEvent& event);
    void Answer(const XSelectionRequestEvent& request);
    // Writes the value of the target onto the requestor's property; false when refused.
    bool Convert(Window requestor, Atom property, Atom target);
    // The form of the served contents that the target asks for: false when it is none of them.
    bool FormOf(Atom target, Atom& type, TextConversion& conversion) const;
    std::vector<Atom> OfferedTargets() const;
    void SendPiece(Transfer& transfer);
    void DropStaleTransfers();
    // Reads what is queued so that the last change of owner seen is current.
    void CatchUp();

    static int OnIdle(void* self);
    static int OnSweep(void* self);

    DisplayPtr m_display;
    Window m_window = 0;
    int m_xfixesEventBase = -1;
    Atom m_clipboard = 0, m_targets = 0, m_timestamp = 0, m_multiple = 0, m_incr = 0;
    Atom m_utf8 = 0, m_plainUtf8 = 0, m_text = 0, m_hint = 0, m_kept = 0;
    std::size_t m_pieceBytes = 0;
    unsigned m_readWatch = 0;
    unsigned m_idle = 0;
    unsigned m_sweep = 0;

    // The last change of owner seen.
    Window m_lastOwner = None;
    Time m_lastTime = 0;

    std::shared_ptr<const ClipboardContents> m_contents;
    Time m_ownedSince = 0;
    std::vector<Transfer> m_transfers;
};
