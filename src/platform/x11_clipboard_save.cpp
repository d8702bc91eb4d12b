#include "platform/x11_clipboard_save.h"

#include <X11/Xatom.h>
#include <glib-unix.h>
#include <glib.h>

#include <utility>

#include "platform/x11_windows.h"

namespace {

// How long one turn of the main loop may spend taking in pieces.
constexpr gint64 kTurnMicroseconds = 5000;

gboolean OnReadable(gint, GIOCondition, gpointer save) {
    static_cast<X11ClipboardSave*>(save)->ProcessEvents();
    return G_SOURCE_CONTINUE;
}

Window NewRequestor(Display* display) {
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // The pieces of an INCR transfer are announced as changes of the window's property.
    XSelectInput(display, window, PropertyChangeMask);
    return window;
}

}  // namespace

X11ClipboardSave::~X11ClipboardSave() {
    Stop();
    if (m_readWatch) g_source_remove(m_readWatch);
}

bool X11ClipboardSave::Open() {
    if (m_display) return true;
    m_display = OpenPrivateDisplay();
    if (!m_display) return false;
    Display* display = m_display.get();
    m_window = NewRequestor(display);
    m_clipboard = XInternAtom(display, "CLIPBOARD", False);
    m_property = XInternAtom(display, "ORVIK_SAVE", False);
    m_incr = XInternAtom(display, "INCR", False);
    XFlush(display);
    // Below the toolkit's drawing: the translation is painted before a large picture's pieces
    // are taken in, not after.
    m_readWatch = g_unix_fd_add_full(G_PRIORITY_LOW, ConnectionNumber(display), G_IO_IN, OnReadable,
                                     this, nullptr);
    return true;
}

std::vector<std::string> X11ClipboardSave::Targets(int timeoutMs) {
    if (!Open()) return {};
    return SelectionTargets(m_display.get(), m_window, "CLIPBOARD", timeoutMs);
}

bool X11ClipboardSave::Begin(const std::string& target, std::size_t maxBytes, int timeoutMs,
                             Handler onDone) {
    Stop();
    if (!Open()) return false;
    Display* display = m_display.get();
    if (XGetSelectionOwner(display, m_clipboard) == None) return false;
    // A window of its own for each save: an owner still sending an earlier save's pieces then
    // writes to a window that is gone, never into this one.
    XDestroyWindow(display, m_window);
    m_window = NewRequestor(display);
    // Whatever is still queued belongs to an earlier save.
    XSync(display, True);
    m_target = XInternAtom(display, target.c_str(), False);
    XConvertSelection(display, m_clipboard, m_target, m_property, m_window, CurrentTime);
    // A round trip: once it is back the server has sent the owner the request, ahead of any key
    // another connection injects from now on.
    XSync(display, False);
    m_running = true;
    m_inPieces = false;
    m_maxBytes = maxBytes;
    m_bytes.Clear();
    m_onDone = std::move(onDone);
    m_timeoutMs = static_cast<unsigned>(timeoutMs);
    m_timeout = g_timeout_add(m_timeoutMs, OnTimeout, this);
    // The round trip may have queued the answer already, where the socket watch cannot see it.
    m_idle = g_idle_add_full(G_PRIORITY_LOW, OnIdle, this, nullptr);
    return true;
}

void X11ClipboardSave::Stop() {
    m_running = false;
    m_onDone = nullptr;
    m_bytes.Clear();
    if (m_idle) g_source_remove(m_idle);
    if (m_timeout) g_source_remove(m_timeout);
    m_idle = 0;
    m_timeout = 0;
}

int X11ClipboardSave::OnIdle(void* self) {
    auto* save = static_cast<X11ClipboardSave*>(self);
    save->m_idle = 0;
    save->ProcessEvents();
    return G_SOURCE_REMOVE;
}

int X11ClipboardSave::OnTimeout(void* self) {
    auto* save = static_cast<X11ClipboardSave*>(self);
    save->m_timeout = 0;
    save->Finish(false);
    return G_SOURCE_REMOVE;
}

void X11ClipboardSave::ProcessEvents() {
    Display* display = m_display.get();
    // XPending also reads what has arrived on the socket, and the property reads below may queue
    // more. An owner sends its pieces as fast as they are taken: a turn of the main loop takes
    // what fits in a few milliseconds and leaves the rest to an idle call, so the windows are
    // drawn and answered between pieces.
    const gint64 until = g_get_monotonic_time() + kTurnMicroseconds;
    while (XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        if (m_running) HandleEvent(event);
        if (g_get_monotonic_time() > until) break;
    }
    if (XEventsQueued(display, QueuedAlready) > 0 && !m_idle)
        m_idle = g_idle_add_full(G_PRIORITY_LOW, OnIdle, this, nullptr);
}

void X11ClipboardSave::HandleEvent(const XEvent& event) {
    if (event.type == SelectionNotify && !m_inPieces) {
        const XSelectionEvent& answer = event.xselection;
        if (answer.requestor != m_window || answer.selection != m_clipboard ||
            answer.target != m_target) {
            return;
        }
        bool announced = false;
        if (answer.property == None || !TakeProperty(announced)) {
            Finish(false);
            return;
        }
        if (announced) {
            // Deleting the announcement (done in taking it) starts the transfer.
            m_inPieces = true;
            return;
        }
        Finish(true);
        return;
    }
    if (event.type == PropertyNotify && m_inPieces) {
        const XPropertyEvent& change = event.xproperty;
        if (change.window != m_window || change.atom != m_property ||
            change.state != PropertyNewValue) {
            return;
        }
        const std::size_t before = m_bytes.size();
        bool announced = false;
        if (!TakeProperty(announced) || announced) {
            Finish(false);
            return;
        }
        // An empty piece ends the transfer.
        if (m_bytes.size() == before) {
            Finish(true);
            return;
        }
        // An owner still sending is not lost: the wait starts again with each piece, and the
        // limit on the size bounds the whole.
        if (m_timeout) g_source_remove(m_timeout);
        m_timeout = g_timeout_add(m_timeoutMs, OnTimeout, this);
    }
}

bool X11ClipboardSave::TakeProperty(bool& announced) {
    Display* display = m_display.get();
    const std::size_t room = m_maxBytes - m_bytes.size();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    XErrorTrap trap(display);
    const int status =
        XGetWindowProperty(display, m_window, m_property, 0, static_cast<long>(room / 4 + 1), True,
                           AnyPropertyType, &type, &format, &count, &after, &raw);
    XFreePtr<unsigned char> data(raw);
    if (trap.Finish() != 0 || status != Success) return false;
    if (type == m_incr) {
        announced = true;
        // The announcement gives the size, or at least a lower bound of it: room for the whole
        // is made once, rather than the buffer growing (and being copied) piece by piece.
        if (format == 32 && count >= 1 && data) {
            const auto size =
                static_cast<std::size_t>(reinterpret_cast<const long*>(data.get())[0]);
            if (size > m_maxBytes) return false;
            // Without the room the contents cannot be kept at all.
            if (!m_bytes.Reserve(size)) return false;
        }
        return true;
    }
    if (after != 0) return false;  // more than the room left
    // Only byte-sized items are kept: pictures, file lists and text all come that way.
    if (count == 0) return true;
    if (format != 8 || !data || count > room) return false;
    return m_bytes.Append(reinterpret_cast<const char*>(data.get()), count);
}

void X11ClipboardSave::Finish(bool saved) {
    if (!m_running) return;
    Handler onDone = std::move(m_onDone);
    ByteBuffer bytes = std::move(m_bytes);
    Stop();
    if (!saved) bytes.Clear();
    if (onDone) onDone(saved, std::move(bytes));
}
