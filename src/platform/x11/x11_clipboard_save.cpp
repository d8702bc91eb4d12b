// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x11_clipboard_save.h"

#include <X11/Xatom.h>
#include <glib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/x11/x11_windows.h"

namespace {

Window NewRequestor(Display* display) {
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // The pieces of an INCR transfer are announced as changes of the window's property.
    XSelectInput(display, window, PropertyChangeMask);
    return window;
}

// How often the save's thread looks whether it has been told to stop.
constexpr int kStopCheckMs = 20;

}  // namespace

X11ClipboardSave::~X11ClipboardSave() {
    Stop();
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
    return true;
}

void X11ClipboardSave::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    m_stop = false;
    {
        std::lock_guard<std::mutex> lock(m_doneMutex);
        if (m_doneSource) g_source_remove(m_doneSource);
        m_doneSource = 0;
    }
    m_onDone = nullptr;
    m_bytes.Clear();
}

std::vector<std::string> X11ClipboardSave::Targets(int timeoutMs) {
    Stop();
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
    m_inPieces = false;
    m_saved = false;
    m_maxBytes = maxBytes;
    m_timeoutMs = static_cast<unsigned>(timeoutMs);
    m_bytes.Clear();
    m_onDone = std::move(onDone);
    // From here until it ends, the connection is the thread's alone.
    m_thread = std::thread([this] { Run(); });
    return true;
}

void X11ClipboardSave::Run() {
    using Clock = std::chrono::steady_clock;
    Display* display = m_display.get();
    auto deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    bool ended = false;
    while (!ended && !m_stop) {
        // XPending also reads what has arrived on the socket.
        while (!ended && XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            const std::size_t before = m_bytes.size();
            ended = HandleEvent(event);
            // An owner still sending is not lost: the wait starts again with each piece, and the
            // limit on the size bounds the whole.
            if (m_bytes.size() != before) {
                deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
            }
        }
        if (ended) break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            m_saved = false;
            ended = true;
            break;
        }
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(std::min<long long>(left, kStopCheckMs)));
    }
    if (m_stop) return;
    if (!m_saved) m_bytes.Clear();
    std::lock_guard<std::mutex> lock(m_doneMutex);
    m_doneSource = g_idle_add(OnDone, this);
}

int X11ClipboardSave::OnDone(void* self) {
    auto* save = static_cast<X11ClipboardSave*>(self);
    {
        std::lock_guard<std::mutex> lock(save->m_doneMutex);
        save->m_doneSource = 0;
    }
    // The thread has ended but for its return.
    if (save->m_thread.joinable()) save->m_thread.join();
    Handler onDone = std::move(save->m_onDone);
    save->m_onDone = nullptr;
    ByteBuffer bytes = std::move(save->m_bytes);
    if (onDone) onDone(save->m_saved, std::move(bytes));
    return G_SOURCE_REMOVE;
}

bool X11ClipboardSave::HandleEvent(const XEvent& event) {
    if (event.type == SelectionNotify && !m_inPieces) {
        const XSelectionEvent& answer = event.xselection;
        if (answer.requestor != m_window || answer.selection != m_clipboard ||
            answer.target != m_target) {
            return false;
        }
        bool announced = false;
        if (answer.property == None || !TakeProperty(announced)) return true;
        if (announced) {
            // Deleting the announcement (done in taking it) starts the transfer.
            m_inPieces = true;
            return false;
        }
        m_saved = true;
        return true;
    }
    if (event.type == PropertyNotify && m_inPieces) {
        const XPropertyEvent& change = event.xproperty;
        if (change.window != m_window || change.atom != m_property ||
            change.state != PropertyNewValue) {
            return false;
        }
        const std::size_t before = m_bytes.size();
        bool announced = false;
        if (!TakeProperty(announced) || announced) return true;
        // An empty piece ends the transfer.
        if (m_bytes.size() == before) {
            m_saved = true;
            return true;
        }
    }
    return false;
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
