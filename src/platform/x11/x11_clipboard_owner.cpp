// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x11_clipboard_owner.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <glib-unix.h>
#include <glib.h>

#include <algorithm>
#include <utility>

#include "platform/x11/x11_selection_answer.h"
#include "platform/x11/x11_windows.h"

namespace {

// The largest piece sent at once; the server's request limit may make it smaller.
constexpr std::size_t kLargestPiece = 256 * 1024;
// How long one turn of the main loop may spend on this connection's events.
constexpr gint64 kTurnMicroseconds = 5000;
// A requestor that takes no piece for this long has stopped reading: its transfer is dropped.
constexpr std::uint32_t kStaleTransferMs = 10000;
// With the limit above, a stalled transfer is dropped between 10 and about 12 seconds after its
// last piece.
constexpr guint kSweepMs = 2000;

const char kPasswordManagerHint[] = "x-kde-passwordManagerHint";

// Cut to 32 bits, the value wraps after about 49.7 days, so two readings may only be compared by
// their unsigned difference, as DropStaleTransfers does.
std::uint32_t NowMs() {
    return static_cast<std::uint32_t>(g_get_monotonic_time() / 1000);
}

// G_SOURCE_CONTINUE keeps the watch installed; only the destructor removes it.
gboolean OnReadable(gint, GIOCondition, gpointer owner) {
    static_cast<X11ClipboardOwner*>(owner)->ProcessEvents();
    return G_SOURCE_CONTINUE;
}

bool IsUtf8Target(const std::string& target) {
    return target == "UTF8_STRING" || target == "text/plain;charset=utf-8";
}

}  // namespace

// The three sources hold a bare pointer to this object, so they must be gone before it is. The
// body runs before the members are destroyed, so the connection is still open while its watch is
// removed.
X11ClipboardOwner::~X11ClipboardOwner() {
    if (m_readWatch) g_source_remove(m_readWatch);
    if (m_idle) g_source_remove(m_idle);
    if (m_sweep) g_source_remove(m_sweep);
}

// Called by Current on each use: once the display is open it returns at once, and after a failure
// the next call tries again.
bool X11ClipboardOwner::Open() {
    if (m_display) return true;
    m_display = OpenPrivateDisplay();
    if (!m_display) return false;
    Display* display = m_display.get();
    // Never mapped here: the window exists to own the selection and to be named in requests.
    m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    m_clipboard = XInternAtom(display, "CLIPBOARD", False);
    m_targets = XInternAtom(display, "TARGETS", False);
    m_timestamp = XInternAtom(display, "TIMESTAMP", False);
    m_multiple = XInternAtom(display, "MULTIPLE", False);
    m_incr = XInternAtom(display, "INCR", False);
    m_utf8 = XInternAtom(display, "UTF8_STRING", False);
    m_plainUtf8 = XInternAtom(display, "text/plain;charset=utf-8", False);
    m_text = XInternAtom(display, "TEXT", False);
    m_hint = XInternAtom(display, kPasswordManagerHint, False);
    // A request carries at most XMaxRequestSize four-byte units, its header included.
    const std::size_t requestBytes = static_cast<std::size_t>(XMaxRequestSize(display)) * 4;
    // 1024 bytes are left for the request's header. With a limit of 65535 units, 262140 bytes, a
    // piece is 261116 bytes, just under kLargestPiece.
    m_pieceBytes = std::min(kLargestPiece, requestBytes > 2048 ? requestBytes - 1024 : 1024);
    m_xfixesEventBase = FollowSelectionOwner(display, m_clipboard);
    // Asked after the following began: a change of owner in between still arrives as an event and
    // corrects this value.
    m_lastOwner = XGetSelectionOwner(display, m_clipboard);
    // Requests are answered at the toolkit's own priority: a paste waits for nothing here.
    m_readWatch = g_unix_fd_add(ConnectionNumber(display), G_IO_IN, OnReadable, this);
    // The round trips above may have moved events from the socket into Xlib's queue, where the new
    // watch would not notice them.
    CatchUp();
    return true;
}

// Handles what Xlib has already read and never waits for more. Waiting for a reply pulls other
// events off the socket too, so Current, PutBack and Served call this after asking the server;
// otherwise those events would lie unnoticed until the socket became readable again.
void X11ClipboardOwner::CatchUp() {
    Display* display = m_display.get();
    while (XEventsQueued(display, QueuedAlready) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        HandleEvent(event);
    }
    // Answers written by HandleEvent may still be in Xlib's output buffer.
    XFlush(display);
}

ClipboardCopy X11ClipboardOwner::Current() {
    ClipboardCopy copy;
    if (!Open()) return copy;
    // The reply comes after every change of owner that the server made before it: with those
    // read, the last one seen belongs to this owner.
    const Window owner = XGetSelectionOwner(m_display.get(), m_clipboard);
    CatchUp();
    copy.owner = owner;
    // The time is filled in only when the last change seen names the same owner. PutBack takes a
    // time of 0 as unknown.
    if (owner != None && owner == m_lastOwner) copy.time = static_cast<std::uint32_t>(m_lastTime);
    return copy;
}

// Succeeds only while the clipboard is still the one described by copy. Null contents empty the
// clipboard instead of filling it.
bool X11ClipboardOwner::PutBack(std::shared_ptr<const ClipboardContents> contents,
                                const ClipboardCopy& copy) {
    const ClipboardCopy now = Current();
    // The display is tested first because Current returns a default copy when it cannot open one,
    // and that could equal the copy passed in.
    if (!m_display || now.owner != copy.owner || now.time != copy.time) return false;
    Display* display = m_display.get();
    // The copy's own time: the server ignores the change when anybody has copied since, which
    // a check and a change apart could not promise.
    const Time when = copy.time != 0 ? copy.time : CurrentTime;
    if (!contents) {
        if (copy.owner == None) return true;
        XSetSelectionOwner(display, m_clipboard, None, when);
        // XSetSelectionOwner reports no result, so asking for the owner is how a change the server
        // ignored is noticed.
        const bool emptied = XGetSelectionOwner(display, m_clipboard) == None;
        CatchUp();
        return emptied;
    }
    // Set first: a request may come as soon as the server has made this window the owner.
    m_contents = std::move(contents);
    // HandleEvent and Answer weigh the times of clears and requests against this, so it too is set
    // before the server is asked.
    m_ownedSince = when;
    XSetSelectionOwner(display, m_clipboard, m_window, when);
    const bool owned = XGetSelectionOwner(display, m_clipboard) == m_window;
    CatchUp();
    if (!owned) {
        m_contents.reset();
        return false;
    }
    // Taken with CurrentTime, the ownership has no real time yet. CatchUp has just handled the
    // notice of the change, whose timestamp is the server's own; from here on older requests can
    // be told apart and TIMESTAMP has a true answer.
    if (m_ownedSince == CurrentTime && m_lastOwner == m_window) m_ownedSince = m_lastTime;
    return true;
}

// Asks the server rather than relying on m_contents, since the event that tells of a new owner may
// not have been read yet. Null when another program owns the clipboard.
std::shared_ptr<const ClipboardContents> X11ClipboardOwner::Served() {
    if (!m_contents || !m_display) return nullptr;
    if (XGetSelectionOwner(m_display.get(), m_clipboard) != m_window) m_contents.reset();
    CatchUp();
    return m_contents;
}

int X11ClipboardOwner::OnIdle(void* self) {
    auto* owner = static_cast<X11ClipboardOwner*>(self);
    // Cleared before the events are handled: ProcessEvents adds an idle source only when none is
    // noted, and must be able to add the next one if its time runs out again.
    owner->m_idle = 0;
    owner->ProcessEvents();
    return G_SOURCE_REMOVE;
}

// Works for about 5 ms at most per turn, so a flood of requests cannot hold up the main loop. The
// clock is read after each event, so a turn with events waiting handles at least one.
void X11ClipboardOwner::ProcessEvents() {
    Display* display = m_display.get();
    const gint64 until = g_get_monotonic_time() + kTurnMicroseconds;
    while (XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        HandleEvent(event);
        if (g_get_monotonic_time() > until) break;
    }
    XFlush(display);
    // What was read from the socket but not handled is invisible to the socket watch.
    if (XEventsQueued(display, QueuedAlready) > 0 && !m_idle) m_idle = g_idle_add(OnIdle, this);
}

void X11ClipboardOwner::HandleEvent(const XEvent& event) {
    // The server assigns an extension's event numbers at run time, so this cannot be a case of the
    // switch below. A negative base means that no such events are expected.
    if (m_xfixesEventBase >= 0 && event.type == m_xfixesEventBase + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        if (notify.selection == m_clipboard) {
            m_lastOwner = notify.owner;
            m_lastTime = notify.selection_timestamp;
        }
        return;
    }
    switch (event.type) {
        case SelectionRequest:
            Answer(event.xselectionrequest);
            return;
        case SelectionClear:
            // A clear older than the present ownership belongs to an earlier one.
            if (event.xselectionclear.selection == m_clipboard &&
                event.xselectionclear.window == m_window &&
                (m_ownedSince == CurrentTime || event.xselectionclear.time >= m_ownedSince)) {
                // Owned since 5000, a clear stamped 4800 changes nothing and one stamped 5200 gets
                // here. Transfers under way hold their own reference to the contents and go on.
                m_contents.reset();
            }
            return;
        case PropertyNotify: {
            const XPropertyEvent& change = event.xproperty;
            // The deletion is the requestor's sign that it has taken a piece. Writing a piece
            // raises the same event with PropertyNewValue, which must not send another.
            if (change.state != PropertyDelete) return;
            for (Transfer& transfer : m_transfers) {
                if (transfer.requestor == change.window && transfer.property == change.atom) {
                    SendPiece(transfer);
                    // Convert keeps at most one transfer for a requestor and property, so the
                    // first match is the only one.
                    break;
                }
            }
            // Erased only after the loop: SendPiece works on a reference into the vector and
            // merely marks the transfer as ended.
            m_transfers.erase(std::remove_if(m_transfers.begin(), m_transfers.end(),
                                             [](const Transfer& t) { return t.ended; }),
                              m_transfers.end());
            return;
        }
        default:
            return;
    }
}

// Each request gets a notification, with the property None as the refusal; without one the
// requestor would wait until it gave up. Convert writes the property first, so the data is there
// when the notification arrives.
void X11ClipboardOwner::Answer(const XSelectionRequestEvent& request) {
    // Old clients name no property: the target's name is used then.
    const Atom property = request.property != None ? request.property : request.target;
    // A request stamped before the ownership began was meant for an earlier owner and is refused.
    // CurrentTime on either side leaves nothing to compare and passes.
    const bool current =
        request.time == CurrentTime || m_ownedSince == CurrentTime || request.time >= m_ownedSince;
    // m_contents has to be tested before Convert, which uses it unchecked, as do FormOf and
    // OfferedTargets.
    const bool answered = m_contents && request.selection == m_clipboard &&
                          request.owner == m_window && current && request.target != m_multiple &&
                          Convert(request.requestor, property, request.target);
    // The requestor may have closed its window meanwhile, and Xlib's default handler ends the
    // program on such an error.
    XErrorTrap trap(m_display.get());
    NotifyRequestor(m_display.get(), request, answered ? property : None);
    trap.Finish();
}

// Decides whether the kept contents can answer target, with which property type and conversion.
// Contents kept as STRING answer UTF8_STRING through Latin1ToUtf8; contents that are not text
// answer only under their own name. The outputs are meaningful only when it returns true.
bool X11ClipboardOwner::FormOf(Atom target, Atom& type, TextConversion& conversion) const {
    const std::string& kept = m_contents->target;
    const bool utf8 = IsUtf8Target(kept);
    const bool latin1 = kept == "STRING";
    conversion = TextConversion::AsIs;
    type = target;
    if (utf8 || latin1) {
        if (target == m_utf8 || target == m_plainUtf8) {
            if (latin1) conversion = TextConversion::Latin1ToUtf8;
            return true;
        }
        if (target == XA_STRING) {
            if (utf8) conversion = TextConversion::Utf8ToLatin1;
            return true;
        }
        if (target == m_text) {
            // Any text type answers TEXT: the one kept, as it is.
            type = latin1 ? XA_STRING : m_utf8;
            return true;
        }
        return false;
    }
    // True asks for an existing atom only, so a mere comparison creates none on the server.
    return XInternAtom(m_display.get(), kept.c_str(), True) == target;
}

// Has to agree with what Convert and FormOf accept, because requestors choose from this list.
// MULTIPLE is left out since Answer refuses it.
std::vector<Atom> X11ClipboardOwner::OfferedTargets() const {
    std::vector<Atom> offered = {m_targets, m_timestamp};
    const std::string& kept = m_contents->target;
    if (IsUtf8Target(kept) || kept == "STRING") {
        offered.insert(offered.end(), {m_utf8, m_plainUtf8, XA_STRING, m_text});
    } else {
        offered.push_back(XInternAtom(m_display.get(), kept.c_str(), False));
    }
    if (m_contents->secret) offered.push_back(m_hint);
    return offered;
}

bool X11ClipboardOwner::Convert(Window requestor, Atom property, Atom target) {
    Display* display = m_display.get();
    XErrorTrap trap(display);
    if (target == m_targets) {
        WriteAtomsProperty(display, requestor, property, OfferedTargets());
        return trap.Finish() == 0;
    }
    if (target == m_timestamp) {
        // Xlib takes items of format 32 as an array of long, even where a long has 64 bits; a
        // 32-bit variable would be read past its end.
        const long stamp = static_cast<long>(m_ownedSince);
        XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&stamp), 1);
        return trap.Finish() == 0;
    }
    // The hint is answered only for secret contents, in step with OfferedTargets. The length
    // leaves out the closing zero.
    if (target == m_hint && m_contents->secret) {
        static const char kSecret[] = "secret";
        WriteBytesProperty(display, requestor, property, m_hint, kSecret, sizeof kSecret - 1);
        return trap.Finish() == 0;
    }
    Atom type = None;
    TextConversion conversion = TextConversion::AsIs;
    if (!FormOf(target, type, conversion)) return false;
    const ByteBuffer& bytes = m_contents->bytes;
    // Latin-1 doubles at most in UTF-8.
    const std::size_t largest =
        conversion == TextConversion::Latin1ToUtf8 ? m_pieceBytes / 2 : m_pieceBytes;
    // With pieces of 261116 bytes, Latin-1 text bound for UTF-8 goes whole up to 130558 bytes,
    // since it may double; anything else goes whole up to 261116.
    if (bytes.size() <= largest) {
        std::size_t offset = 0;
        const std::string value =
            conversion == TextConversion::AsIs
                ? std::string()
                : ConvertTextPiece(bytes.data(), bytes.size(), offset, bytes.size(), conversion);
        const bool asIs = conversion == TextConversion::AsIs;
        WriteBytesProperty(display, requestor, property, type, asIs ? bytes.data() : value.data(),
                           asIs ? bytes.size() : value.size());
        return trap.Finish() == 0;
    }
    // In pieces: each goes out when the requestor has deleted the one before.
    m_transfers.erase(std::remove_if(m_transfers.begin(), m_transfers.end(),
                                     [&](const Transfer& t) {
                                         return t.requestor == requestor && t.property == property;
                                     }),
                      m_transfers.end());
    AnnouncePieces(display, requestor, property, m_incr, bytes.size());
    if (trap.Finish() != 0) return false;
    Transfer transfer;
    transfer.requestor = requestor;
    transfer.property = property;
    transfer.type = type;
    // A shared reference: a paste under way finishes with these bytes even when the clipboard
    // changes hands.
    transfer.contents = m_contents;
    transfer.conversion = conversion;
    transfer.lastMs = NowMs();
    m_transfers.push_back(std::move(transfer));
    // One timer serves all transfers; OnSweep stops it when none is left.
    if (!m_sweep) m_sweep = g_timeout_add(kSweepMs, OnSweep, this);
    return true;
}

// Sends one piece per deletion seen by HandleEvent. With pieces of 261116 bytes, 600000 bytes sent
// as they are go out as 261116, 261116 and 77768, and the next deletion brings the empty piece.
void X11ClipboardOwner::SendPiece(Transfer& transfer) {
    Display* display = m_display.get();
    const ByteBuffer& bytes = transfer.contents->bytes;
    const std::size_t largest =
        transfer.conversion == TextConversion::Latin1ToUtf8 ? m_pieceBytes / 2 : m_pieceBytes;
    XErrorTrap trap(display);
    if (transfer.offset >= bytes.size()) {
        // The empty piece ends the transfer.
        WriteBytesProperty(display, transfer.requestor, transfer.property, transfer.type, nullptr,
                           0);
        transfer.ended = true;
    } else if (transfer.conversion == TextConversion::AsIs) {
        const std::size_t length = std::min(largest, bytes.size() - transfer.offset);
        WriteBytesProperty(display, transfer.requestor, transfer.property, transfer.type,
                           bytes.data() + transfer.offset, length);
        transfer.offset += length;
    } else {
        // The offset is handed to ConvertTextPiece and not advanced here, because the converted
        // piece may differ in length from the bytes it was made from.
        const std::string piece = ConvertTextPiece(bytes.data(), bytes.size(), transfer.offset,
                                                   largest, transfer.conversion);
        WriteBytesProperty(display, transfer.requestor, transfer.property, transfer.type,
                           piece.data(), piece.size());
    }
    // A requestor gone away ends its transfer.
    if (trap.Finish() != 0) transfer.ended = true;
    transfer.lastMs = NowMs();
    if (transfer.ended) {
        const Window requestor = transfer.requestor;
        // The event mask belongs to the window, not to one property: dropping it while another
        // transfer to the same requestor runs would hide the deletions that one waits for.
        const bool more =
            std::count_if(m_transfers.begin(), m_transfers.end(), [&](const Transfer& t) {
                return t.requestor == requestor && !t.ended;
            }) > 0;
        if (!more) {
            // A trap of its own, as the first is finished and the window may no longer exist.
            XErrorTrap deselect(display);
            XSelectInput(display, requestor, NoEventMask);
        }
    }
}

int X11ClipboardOwner::OnSweep(void* self) {
    auto* owner = static_cast<X11ClipboardOwner*>(self);
    owner->DropStaleTransfers();
    if (!owner->m_transfers.empty()) return G_SOURCE_CONTINUE;
    // Zero lets Convert start a new timer for the next transfer.
    owner->m_sweep = 0;
    return G_SOURCE_REMOVE;
}

// The unsigned difference stays right when the clock wraps: from 4294967000 to 704 it gives 1000
// ms. A transfer idle for exactly 10000 ms is still kept.
void X11ClipboardOwner::DropStaleTransfers() {
    const std::uint32_t now = NowMs();
    m_transfers.erase(
        std::remove_if(m_transfers.begin(), m_transfers.end(),
                       [&](const Transfer& t) { return now - t.lastMs > kStaleTransferMs; }),
        m_transfers.end());
}
