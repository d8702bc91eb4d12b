// SPDX-License-Identifier: GPL-3.0-or-later
#include "hostile_owner.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/x11/x11_selection_answer.h"

namespace {

// The largest piece, 65536 bytes, and also the limit for InPieces: contents of exactly this size
// still go in one property, one byte more goes in pieces.
constexpr std::size_t kPieceBytes = 64 * 1024;

struct Closer {
    void operator()(Display* display) const {
        if (display) XCloseDisplay(display);
    }
};

// The owners' connections, whose errors (a requestor gone away) are ignored; every other
// connection's go to the handler that was there before.
std::atomic<Display*> g_owners[8];
XErrorHandler g_previous = nullptr;

// Xlib has one error handler for the whole process, and its default one ends the program.
// Returning 0 drops the error; the slots are atomic, so this can run on whichever thread meets it.
int IgnoreOwnErrors(Display* display, XErrorEvent* error) {
    for (auto& owner : g_owners)
        if (owner == display) return 0;
    return g_previous ? g_previous(display, error) : 0;
}

// Adding a connection swaps it into the first empty slot, removing it swaps null into the slot
// that holds it. There is room for eight at a time.
void IgnoreErrorsOf(Display* display, bool ignore) {
    static std::once_flag installed;
    std::call_once(installed, [] { g_previous = XSetErrorHandler(IgnoreOwnErrors); });
    for (auto& owner : g_owners) {
        // Set anew each round, because a failed exchange overwrites it with the slot's value.
        Display* expected = ignore ? nullptr : display;
        if (owner.compare_exchange_strong(expected, ignore ? display : nullptr)) return;
    }
}

}  // namespace

// The owner's side of the selection protocol. The constructor fills this in and then starts the
// thread, which runs Serve and is alone in using the connection, waiting and transfers until it is
// joined. The test's thread meanwhile touches only the atomic flags.
struct HostileOwner::State {
    std::unique_ptr<Display, Closer> display;
    Window window = 0;
    Atom clipboard = 0, targets = 0, incr = 0;
    // The first entry is the contents proper: only requests for it set asked and sent, can be held
    // back, or go in pieces. It must not be empty once Serve runs.
    std::vector<std::pair<Atom, std::string>> offered;
    Sending sending = Sending::AtOnce;
    std::atomic<bool> asked{false}, sent{false}, released{false}, stop{false};
    std::vector<XSelectionRequestEvent> waiting;
    // Transfers in pieces: the requestor's window and property, and how far they are.
    struct Transfer {
        Window requestor;
        Atom property;
        // Bytes written so far; equal to the full size when only the closing empty piece remains.
        std::size_t offset;
    };
    std::vector<Transfer> transfers;
    std::thread thread;

    void Notify(const XSelectionRequestEvent& request, Atom property) {
        NotifyRequestor(display.get(), request, property);
        XFlush(display.get());
    }

    const std::string* BytesOf(Atom target) const {
        for (const auto& [atom, bytes] : offered)
            if (atom == target) return &bytes;
        return nullptr;
    }

    void Answer(const XSelectionRequestEvent& request) {
        Display* d = display.get();
        if (request.target == targets) {
            // TARGETS lists itself first, then what is offered in the order given.
            std::vector<Atom> list = {targets};
            for (const auto& entry : offered) list.push_back(entry.first);
            WriteAtomsProperty(d, request.requestor, request.property, list);
            Notify(request, request.property);
            return;
        }
        const std::string* bytes = BytesOf(request.target);
        if (!bytes) {
            // A property of None tells the requestor that the conversion was refused.
            Notify(request, None);
            return;
        }
        const bool contents = request.target == offered.front().first;
        const bool stalls = sending == Sending::StallsInPieces;
        // StallsInPieces announces pieces whatever the size; InPieces does so only above
        // kPieceBytes.
        if (contents && (stalls || (sending == Sending::InPieces && bytes->size() > kPieceBytes))) {
            AnnouncePieces(d, request.requestor, request.property, incr, bytes->size());
            // A stalled transfer is not recorded, so NextPiece finds nothing to continue and sent
            // stays false.
            if (!stalls) transfers.push_back({request.requestor, request.property, 0});
            Notify(request, request.property);
            return;
        }
        WriteBytesProperty(d, request.requestor, request.property, request.target, bytes->data(),
                           bytes->size());
        Notify(request, request.property);
        if (contents) sent = true;
    }

    // The requestor deletes the property to ask for more, and each deletion brings one piece.
    // 150000 bytes go as 65536, 65536 and 18928, then an empty piece that marks the end.
    void NextPiece(const XPropertyEvent& change) {
        auto it = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
            return t.requestor == change.window && t.property == change.atom;
        });
        // Deletions after an answer given in one go, or in a stalled transfer, match nothing and
        // are ignored.
        if (it == transfers.end()) return;
        const std::string& bytes = offered.front().second;
        const std::size_t length = std::min(kPieceBytes, bytes.size() - it->offset);
        WriteBytesProperty(display.get(), it->requestor, it->property, offered.front().first,
                           bytes.data() + it->offset, length);
        XFlush(display.get());
        it->offset += length;
        if (length == 0) {
            transfers.erase(it);
            sent = true;
        }
    }

    void Serve() {
        Display* d = display.get();
        while (!stop) {
            // Requests held back are answered here, on the serving thread, as Release only sets a
            // flag.
            if (released) {
                for (const auto& request : waiting) Answer(request);
                waiting.clear();
            }
            // Emptied before polling: events Xlib has already read from the socket would not wake
            // poll.
            while (XPending(d) > 0) {
                XEvent event{};
                XNextEvent(d, &event);
                if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
                    NextPiece(event.xproperty);
                    continue;
                }
                if (event.type != SelectionRequest) continue;
                const XSelectionRequestEvent& request = event.xselectionrequest;
                if (request.target == offered.front().first) {
                    asked = true;
                    // Only the contents are held back; a request for TARGETS is still answered
                    // meanwhile.
                    if (sending == Sending::WhenReleased && !released) {
                        waiting.push_back(request);
                        continue;
                    }
                }
                Answer(request);
            }
            pollfd fd{ConnectionNumber(d), POLLIN, 0};
            // The 10 ms limit is what lets the loop notice stop and released, which do not show on
            // the socket.
            poll(&fd, 1, 10);
        }
    }
};

HostileOwner::HostileOwner(std::vector<std::pair<std::string, std::string>> targets,
                           Sending sending)
    : state(std::make_unique<State>()) {
    state->display.reset(XOpenDisplay(nullptr));
    Display* d = state->display.get();
    // Without a display or targets no thread is started, which Connected reports as false.
    if (!d || targets.empty()) return;
    // A requestor may go away in the middle of a transfer.
    IgnoreErrorsOf(d, true);
    // Never mapped; it exists only to own the selection and receive the requests.
    state->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    state->clipboard = XInternAtom(d, "CLIPBOARD", False);
    state->targets = XInternAtom(d, "TARGETS", False);
    state->incr = XInternAtom(d, "INCR", False);
    for (auto& [target, bytes] : targets)
        state->offered.emplace_back(XInternAtom(d, target.c_str(), False), std::move(bytes));
    state->sending = sending;
    XSetSelectionOwner(d, state->clipboard, state->window, CurrentTime);
    // Waits until the server has handled the claim, so a request made after the constructor
    // returns meets this owner. It comes before the thread starts, which then has the connection
    // to itself.
    XSync(d, False);
    state->thread = std::thread([this] { state->Serve(); });
}

HostileOwner::~HostileOwner() {
    state->stop = true;
    // Joined before the connection is closed along with the state, since Serve uses it to the
    // last. The wait is short, as the loop looks at stop after each poll.
    if (state->thread.joinable()) state->thread.join();
    if (state->display) IgnoreErrorsOf(state->display.get(), false);
}

bool HostileOwner::Connected() const {
    return state->display && state->thread.joinable();
}

bool HostileOwner::Asked() const {
    return state->asked;
}

bool HostileOwner::Sent() const {
    return state->sent;
}

// Stays in force: requests for the contents that come later are answered straight away.
void HostileOwner::Release() {
    state->released = true;
}
