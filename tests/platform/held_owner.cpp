/*
 * Owns the CLIPBOARD selection from a window of its own and answers requests for it on a separate
 * thread. The constructor does all its Xlib calls before that thread starts; afterwards only the
 * thread talks to the display, and the test's side reaches it through atomic flags. Requests for
 * the contents queue up until the release flag is set, while the list of targets is answered at
 * once.
 */
#include "held_owner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/x_handles.h"

struct HeldOwner::State {
    DisplayPtr display;
    Window window = 0;
    Atom clipboard = 0, targets = 0, target = 0;
    std::string bytes;
    // The serving thread sets asked; the test's side sets released and stop.
    std::atomic<bool> asked{false}, released{false}, stop{false};
    std::vector<XSelectionRequestEvent> waiting;
    std::thread thread;

    // A reply whose property stays None tells the requestor it was refused; that is the result
    // when give is false or the target is neither of the two.
    void Answer(const XSelectionRequestEvent& request, bool give) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = None;
        Display* d = display.get();
        if (give && request.target == targets) {
            const Atom offered[] = {targets, target};
            XChangeProperty(d, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
            reply.xselection.property = request.property;
        } else if (give && request.target == target) {
            XChangeProperty(d, request.requestor, request.property, target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
            reply.xselection.property = request.property;
        }
        XSendEvent(d, request.requestor, False, NoEventMask, &reply);
        XFlush(d);
    }

    void Serve() {
        Display* d = display.get();
        while (!stop) {
            // Runs on the serving thread, so Release needs no Xlib call; requests arriving after
            // it skip the queue below.
            if (released) {
                for (const auto& request : waiting) Answer(request, true);
                waiting.clear();
            }
            while (XPending(d) > 0) {
                XEvent event{};
                XNextEvent(d, &event);
                if (event.type != SelectionRequest) continue;
                const XSelectionRequestEvent& request = event.xselectionrequest;
                if (request.target == target && !released) {
                    asked = true;
                    waiting.push_back(request);
                } else {
                    Answer(request, request.target == targets || request.target == target);
                }
            }
            // Sleep only once XPending finds nothing, as events already in Xlib's queue would not
            // wake poll. The 10 ms limit lets the loop notice stop and released when no event
            // comes.
            pollfd fd{ConnectionNumber(d), POLLIN, 0};
            poll(&fd, 1, 10);
        }
    }
};

HeldOwner::HeldOwner(const std::string& target, const std::string& bytes)
    : state(std::make_unique<State>()) {
    state->display = OpenPrivateDisplay();
    Display* d = state->display.get();
    if (!d) return;
    state->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    state->clipboard = XInternAtom(d, "CLIPBOARD", False);
    state->targets = XInternAtom(d, "TARGETS", False);
    state->target = XInternAtom(d, target.c_str(), False);
    state->bytes = bytes;
    XSetSelectionOwner(d, state->clipboard, state->window, CurrentTime);
    // The server has handled the ownership request before the constructor returns.
    XSync(d, False);
    state->thread = std::thread([this] { state->Serve(); });
}

HeldOwner::~HeldOwner() {
    state->stop = true;
    // The thread uses state, so it must end before state is destroyed; without a display it was
    // never started.
    if (state->thread.joinable()) state->thread.join();
}

bool HeldOwner::Connected() const {
    Display* d = state->display.get();
    return d && state->thread.joinable();
}

bool HeldOwner::Asked() const {
    return state->asked;
}

void HeldOwner::Release() {
    state->released = true;
}
