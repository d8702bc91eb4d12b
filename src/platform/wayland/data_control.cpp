// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_control.h"

#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "ext-data-control-v1-client-protocol.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

// Both protocols are the same interfaces under two names: the same requests and events, in the
// same order. One set of calls and listeners serves either; the proxies carry the interface
// that was bound, so new offers get the right one.
static_assert(EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE ==
                  ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE,
              "the two data-control managers differ");
static_assert(EXT_DATA_CONTROL_OFFER_V1_RECEIVE == ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE,
              "the two data-control offers differ");
static_assert(EXT_DATA_CONTROL_OFFER_V1_DESTROY == ZWLR_DATA_CONTROL_OFFER_V1_DESTROY,
              "the two data-control offers differ");
static_assert(EXT_DATA_CONTROL_DEVICE_V1_DESTROY == ZWLR_DATA_CONTROL_DEVICE_V1_DESTROY,
              "the two data-control devices differ");
static_assert(sizeof(ext_data_control_device_v1_listener) ==
                  sizeof(zwlr_data_control_device_v1_listener),
              "the two data-control devices differ");

namespace {

const char kPasswordHint[] = "x-kde-passwordManagerHint";
// Text types in the order they are asked for; owners that speak UTF-8 name it first.
const char* const kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "TEXT",
                                  "STRING"};

struct Offer {
    ext_data_control_offer_v1* proxy = nullptr;
    std::vector<std::string> types;

    ~Offer() {
        if (proxy) ext_data_control_offer_v1_destroy(proxy);
    }
    bool Has(const char* type) const {
        return std::find(types.begin(), types.end(), type) != types.end();
    }
};

struct DisplayCloser {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

struct WaylandSource {
    GSource source;
    DataControl::State* state;
};

}  // namespace

struct DataControl::State {
    std::unique_ptr<wl_display, DisplayCloser> display;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    ext_data_control_manager_v1* manager = nullptr;  // or the zwlr one, see above
    const char* protocol = "";
    ext_data_control_device_v1* device = nullptr;
    // Offers announced but not yet named the selection of either kind.
    std::vector<std::unique_ptr<Offer>> pending;
    std::unique_ptr<Offer> clipboard;
    std::unique_ptr<Offer> primary;
    bool connected = false;  // the initial selections have been told
    ChangeHandler onChange;
    // Changes told from the main loop once the Wayland events are dispatched: a handler that
    // reads the new selection must not do so from inside the dispatch (or a read's own).
    bool clipboardChanged = false;
    bool primaryChanged = false;
    guint notifySource = 0;

    GSource* source = nullptr;
    gpointer pollTag = nullptr;
    bool readPrepared = false;
    bool broken = false;

    ~State() {
        if (notifySource) g_source_remove(notifySource);
        if (source) {
            if (readPrepared) wl_display_cancel_read(display.get());
            g_source_destroy(source);
            g_source_unref(source);
        }
        clipboard.reset();
        primary.reset();
        pending.clear();
        if (device) ext_data_control_device_v1_destroy(device);
        if (manager) ext_data_control_manager_v1_destroy(manager);
        if (seat) wl_seat_destroy(seat);
        if (registry) wl_registry_destroy(registry);
    }

    void CancelPendingRead() {
        // A read prepared by the main loop's source but never completed would make every other
        // read on this connection wait for it.
        if (readPrepared) {
            wl_display_cancel_read(display.get());
            readPrepared = false;
        }
    }

    std::unique_ptr<Offer> Take(ext_data_control_offer_v1* proxy) {
        if (!proxy) return nullptr;
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if ((*it)->proxy == proxy) {
                std::unique_ptr<Offer> offer = std::move(*it);
                pending.erase(it);
                return offer;
            }
        }
        return nullptr;
    }

    void Selected(Selection which, ext_data_control_offer_v1* proxy) {
        std::unique_ptr<Offer>& slot = which == Selection::Clipboard ? clipboard : primary;
        slot = Take(proxy);
        if (!connected) return;
        (which == Selection::Clipboard ? clipboardChanged : primaryChanged) = true;
        if (!notifySource) notifySource = g_idle_add(&State::Notify, this);
    }

    static gboolean Notify(gpointer data) {
        auto* state = static_cast<State*>(data);
        state->notifySource = 0;
        const bool clipboard = std::exchange(state->clipboardChanged, false);
        const bool primary = std::exchange(state->primaryChanged, false);
        // A copy of the handler: it may replace itself.
        const ChangeHandler onChange = state->onChange;
        if (onChange && clipboard) onChange(Selection::Clipboard);
        if (onChange && primary) onChange(Selection::Primary);
        return G_SOURCE_REMOVE;
    }

    // Sends the request and waits for the compositor's answer: the offers are current after it.
    bool Sync() {
        if (broken) return false;
        CancelPendingRead();
        if (wl_display_roundtrip(display.get()) < 0) {
            broken = true;
            return false;
        }
        return true;
    }
};

namespace {

void OnOfferType(void* data, ext_data_control_offer_v1*, const char* type) {
    static_cast<Offer*>(data)->types.emplace_back(type);
}
const ext_data_control_offer_v1_listener kOfferListener = {OnOfferType};

void OnDataOffer(void* data, ext_data_control_device_v1*, ext_data_control_offer_v1* proxy) {
    auto* state = static_cast<DataControl::State*>(data);
    auto offer = std::make_unique<Offer>();
    offer->proxy = proxy;
    ext_data_control_offer_v1_add_listener(proxy, &kOfferListener, offer.get());
    state->pending.push_back(std::move(offer));
}
void OnSelection(void* data, ext_data_control_device_v1*, ext_data_control_offer_v1* proxy) {
    static_cast<DataControl::State*>(data)->Selected(DataControl::Selection::Clipboard, proxy);
}
void OnPrimarySelection(void* data, ext_data_control_device_v1*, ext_data_control_offer_v1* proxy) {
    static_cast<DataControl::State*>(data)->Selected(DataControl::Selection::Primary, proxy);
}
void OnFinished(void* data, ext_data_control_device_v1* device) {
    // The seat went away: nothing more can be read through this device.
    auto* state = static_cast<DataControl::State*>(data);
    state->clipboard.reset();
    state->primary.reset();
    ext_data_control_device_v1_destroy(device);
    state->device = nullptr;
}
const ext_data_control_device_v1_listener kDeviceListener = {OnDataOffer, OnSelection, OnFinished,
                                                             OnPrimarySelection};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    auto* state = static_cast<DataControl::State*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !state->seat) {
        state->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, ext_data_control_manager_v1_interface.name) == 0) {
        if (state->manager) ext_data_control_manager_v1_destroy(state->manager);
        state->manager = static_cast<ext_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &ext_data_control_manager_v1_interface, 1));
        state->protocol = ext_data_control_manager_v1_interface.name;
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 &&
               version >= 2 && !state->manager) {
        state->manager = reinterpret_cast<ext_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 2));
        state->protocol = zwlr_data_control_manager_v1_interface.name;
    }
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// The connection in the GLib main loop: the toolkit's own loop reads and dispatches its events
// when the socket has some, the way libwayland wants several readers to share one display.
gboolean SourcePrepare(GSource* source, gint* timeout) {
    DataControl::State* state = reinterpret_cast<WaylandSource*>(source)->state;
    *timeout = -1;
    if (state->broken) return FALSE;
    state->CancelPendingRead();
    wl_display* display = state->display.get();
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            state->broken = true;
            return FALSE;
        }
    }
    state->readPrepared = true;
    wl_display_flush(display);
    return FALSE;
}

gboolean SourceCheck(GSource* source) {
    DataControl::State* state = reinterpret_cast<WaylandSource*>(source)->state;
    if (!state->readPrepared) return FALSE;
    state->readPrepared = false;
    const GIOCondition revents = g_source_query_unix_fd(source, state->pollTag);
    if (revents & (G_IO_IN | G_IO_ERR | G_IO_HUP)) {
        if (wl_display_read_events(state->display.get()) < 0) state->broken = true;
        return TRUE;
    }
    wl_display_cancel_read(state->display.get());
    return FALSE;
}

gboolean SourceDispatch(GSource* source, GSourceFunc, gpointer) {
    DataControl::State* state = reinterpret_cast<WaylandSource*>(source)->state;
    if (state->broken || wl_display_dispatch_pending(state->display.get()) < 0) {
        state->broken = true;
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

GSourceFuncs kSourceFuncs = {SourcePrepare, SourceCheck, SourceDispatch, nullptr, nullptr, nullptr};

// Reads the pipe until its end, keeping at most maxBytes; what comes after is taken and
// dropped until the time is up, so that the owner is not cut off in the middle of writing.
// False when the owner did not finish in time and sent less than maxBytes.
bool ReadPipe(int fd, std::string& out, std::size_t maxBytes, unsigned timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return out.size() >= maxBytes;
        pollfd pfd = {fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return out.size() >= maxBytes;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (out.size() < maxBytes)
            out.append(buffer, std::min(static_cast<std::size_t>(got), maxBytes - out.size()));
    }
}

}  // namespace

std::unique_ptr<DataControl> DataControl::Connect() {
    auto state = std::make_unique<State>();
    state->display.reset(wl_display_connect(nullptr));
    if (!state->display) return nullptr;
    wl_display* display = state->display.get();
    state->registry = wl_display_get_registry(display);
    wl_registry_add_listener(state->registry, &kRegistryListener, state.get());
    if (wl_display_roundtrip(display) < 0 || !state->seat || !state->manager) return nullptr;
    state->device = ext_data_control_manager_v1_get_data_device(state->manager, state->seat);
    ext_data_control_device_v1_add_listener(state->device, &kDeviceListener, state.get());
    if (wl_display_roundtrip(display) < 0) return nullptr;
    state->connected = true;

    state->source = g_source_new(&kSourceFuncs, sizeof(WaylandSource));
    reinterpret_cast<WaylandSource*>(state->source)->state = state.get();
    state->pollTag = g_source_add_unix_fd(state->source, wl_display_get_fd(display),
                                          static_cast<GIOCondition>(G_IO_IN | G_IO_ERR | G_IO_HUP));
    g_source_set_can_recurse(state->source, TRUE);
    g_source_attach(state->source, nullptr);
    return std::unique_ptr<DataControl>(new DataControl(std::move(state)));
}

bool DataControl::CompositorReachable() {
    std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
    return display != nullptr;
}

DataControl::DataControl(std::unique_ptr<State> state) : m_state(std::move(state)) {}
DataControl::~DataControl() = default;

const char* DataControl::ProtocolName() const {
    return m_state->protocol;
}

void DataControl::SetChangeHandler(ChangeHandler onChange) {
    m_state->onChange = std::move(onChange);
}

namespace {

DataControl::Result Receive(DataControl::State& state, Offer& offer, const char* type,
                            std::string& out, std::size_t maxBytes, unsigned timeoutMs) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return DataControl::Result::NoAnswer;
    ext_data_control_offer_v1_receive(offer.proxy, type, fds[1]);
    // The request carries a copy of the write end: ours must close, or the end never comes.
    const bool sent = wl_display_flush(state.display.get()) >= 0;
    close(fds[1]);
    const bool read = sent && ReadPipe(fds[0], out, maxBytes, timeoutMs);
    close(fds[0]);
    return read ? DataControl::Result::Read : DataControl::Result::NoAnswer;
}

// True when the offer carries the password managers' marker saying "secret". An owner that
// offers the marker but does not send it is taken at its word.
bool HintsSecret(DataControl::State& state, Offer& offer) {
    if (!offer.Has(kPasswordHint)) return false;
    std::string hint;
    constexpr unsigned kHintMs = 200;
    if (Receive(state, offer, kPasswordHint, hint, 64, kHintMs) != DataControl::Result::Read)
        return true;
    return hint == "secret";
}

}  // namespace

bool DataControl::MarkedSecret(Selection which) {
    if (!m_state->Sync()) return false;
    Offer* offer = (which == Selection::Clipboard ? m_state->clipboard : m_state->primary).get();
    return offer && HintsSecret(*m_state, *offer);
}

DataControl::Result DataControl::Read(Selection which, std::string& utf8, std::size_t maxBytes,
                                      unsigned timeoutMs) {
    utf8.clear();
    if (!m_state->Sync() || !m_state->device) return Result::NoAnswer;
    Offer* offer = (which == Selection::Clipboard ? m_state->clipboard : m_state->primary).get();
    if (!offer) return Result::Empty;
    const char* type = nullptr;
    for (const char* candidate : kTextTypes) {
        if (offer->Has(candidate)) {
            type = candidate;
            break;
        }
    }
    if (!type) return Result::NoText;
    if (HintsSecret(*m_state, *offer)) return Result::Secret;
    const Result result = Receive(*m_state, *offer, type, utf8, maxBytes, timeoutMs);
    if (result != Result::Read) utf8.clear();
    return result;
}
