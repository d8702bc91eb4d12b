// SPDX-License-Identifier: GPL-3.0-or-later
#include "global_shortcuts_portal.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/platform.h"

namespace {

// Asks the desktop portal, over a D-Bus connection of its own, to bind one global shortcut, and
// reports its presses through a handler. Start makes a fresh Session and the rest is a chain of
// asynchronous steps, where the reply to one sends the next: connect, Register, read the interface
// version, CreateSession, BindShortcuts. The last two answer twice, first with a method reply
// naming a request object, then with a Response signal on that object that carries the result. A
// step that fails ends in Fail, and callbacks arriving after a stop find the stopped flag set and
// return. The replies and signals are delivered by the GLib main loop, so one must be running.
const char kPortalName[] = "org.freedesktop.portal.Desktop";
const char kPortalPath[] = "/org/freedesktop/portal/desktop";
const char kShortcutsInterface[] = "org.freedesktop.portal.GlobalShortcuts";
const char kRequestInterface[] = "org.freedesktop.portal.Request";
const char kSessionInterface[] = "org.freedesktop.portal.Session";
// Sent in BindShortcuts and compared with the ids coming back in ShortcutsBound and Activated, so
// all three have to use this one constant.
const char kShortcutId[] = "translate-selection";
const char kRegistryInterface[] = "org.freedesktop.host.portal.Registry";
// The name of the program's desktop file, by which a portal tells one program from another.
const char kAppId[] = "org.orvik.Orvik";
// For the method calls only: the Response of a request may wait as long as the user takes in the
// portal's dialog.
const int kCallTimeoutMs = 5000;

struct GObjectUnref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GVariantUnref {
    void operator()(GVariant* value) const {
        if (value) g_variant_unref(value);
    }
};
using VariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

struct GErrorFree {
    void operator()(GError* error) const {
        if (error) g_error_free(error);
    }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GFree {
    void operator()(gchar* text) const { g_free(text); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

// The bus a desktop session runs: the one named in the environment, else the usual socket in the
// runtime directory. Never GIO's own fallback, which may start a bus of its own for nothing.
std::string SessionBusAddress() {
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A variable that is set but empty counts as unset and falls through to the runtime directory.
    if (named && *named) return named;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    std::string socket = std::string(runtime) + "/bus";
    if (!g_file_test(socket.c_str(), G_FILE_TEST_EXISTS)) return {};
    // D-Bus addresses reserve some characters, so the path is escaped: /run/user/1000/bus passes
    // unchanged, while a space in it would become %20.
    GCharPtr escaped(g_dbus_address_escape_value(socket.c_str()));
    return std::string("unix:path=") + escaped.get();
}

// A string or an object path out of a variant (portals have sent the session handle as either).
std::string PathOrString(GVariant* value) {
    if (!value) return {};
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ||
        g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH))
        return g_variant_get_string(value, nullptr);
    // Any other type gives an empty string, which SessionCreated then refuses because it is no
    // object path.
    return {};
}

}  // namespace

// The state of one start, shared with the bus's callbacks, which may come after the portal
// object is gone: each holds the session (method replies) or a weak reference to it (signals),
// and nothing runs once it is stopped.
struct GlobalShortcutsPortal::Session : std::enable_shared_from_this<Session> {
    using ResponseHandler = void (Session::*)(guint32 code, GVariant* results);

    std::string trigger;
    std::string description;
    ActivatedHandler onActivated;
    StateHandler onState;

    // SetState changes this and tells onState; Stop overwrites it without telling anyone.
    State state = State::Starting;
    // Goes from false to true once and never back: a new start gets a new Session instead.
    bool stopped = false;
    // Stays empty when the portal's answer holds no trigger description for our shortcut.
    std::string boundTrigger;

    // Shared by the connection attempt and the method calls of the chain, so that one cancel ends
    // whichever is under way.
    GObjectPtr<GCancellable> cancellable{g_cancellable_new()};
    GObjectPtr<GDBusConnection> bus;
    // Empty until the portal has created its session; when it is set, Stop has something to close.
    std::string sessionHandle;
    guint activatedSubscription = 0;
    guint responseSubscription = 0;
    // The request object now waited for, with its handler in onResponse. There is one such slot,
    // so requests must follow one another and not overlap.
    std::string responsePath;
    ResponseHandler onResponse = nullptr;
    unsigned nextToken = 0;

    ~Session() { Unsubscribe(); }

    // Repeating the current state tells nobody, and a stopped session stays quiet.
    void SetState(State next) {
        if (stopped || state == next) return;
        state = next;
        if (onState) onState(next);
    }

    // The handler is told first, because SetState does nothing once Stop has set the flag. Stop
    // then repeats the state as the final one.
    void Fail() {
        SetState(State::Unavailable);
        Stop(State::Unavailable);
    }

    // Marks the session stopped before anything else, so that a callback still on its way does
    // nothing. Unsubscribing and closing need the bus, which is why it is let go last.
    void Stop(State final) {
        stopped = true;
        state = final;
        g_cancellable_cancel(cancellable.get());
        Unsubscribe();
        // The Close call takes no cancellable: ours has just been cancelled and would abort it.
        // Without a handle the portal never gave us a session to close.
        if (bus && !sessionHandle.empty()) {
            // Nobody waits for the answer: the session simply ends with the call.
            g_dbus_connection_call(bus.get(), kPortalName, sessionHandle.c_str(), kSessionInterface,
                                   "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE,
                                   kCallTimeoutMs, nullptr, nullptr, nullptr);
            // Has the queued Close written out without blocking; it must be asked for before our
            // reference to the connection is dropped below.
            g_dbus_connection_flush(bus.get(), nullptr, nullptr, nullptr);
        }
        sessionHandle.clear();
        bus.reset();
    }

    // Runs from Stop and again from the destructor; zeroing the ids makes the second run do
    // nothing. Removing a subscription also leads to Unwatch, which frees its weak reference.
    void Unsubscribe() {
        if (bus && activatedSubscription)
            g_dbus_connection_signal_unsubscribe(bus.get(), activatedSubscription);
        if (bus && responseSubscription)
            g_dbus_connection_signal_unsubscribe(bus.get(), responseSubscription);
        activatedSubscription = 0;
        responseSubscription = 0;
    }

    // user_data for a method call: keeps the session alive until its reply.
    gpointer Hold() { return new std::shared_ptr<Session>(shared_from_this()); }
    // Takes back what Hold allocated, so it must run exactly once for each Hold. The returned copy
    // keeps the session alive until the callback ends, even if that was the last reference.
    static std::shared_ptr<Session> Release(gpointer data) {
        std::unique_ptr<std::shared_ptr<Session>> held(
            static_cast<std::shared_ptr<Session>*>(data));
        return *held;
    }
    // user_data for a signal subscription: does not keep the session alive.
    gpointer Watch() { return new std::weak_ptr<Session>(shared_from_this()); }
    static void Unwatch(gpointer data) { delete static_cast<std::weak_ptr<Session>*>(data); }
    // Takes the reply of a method call made with Hold(): null for a call that failed. Returns
    // the session, or null once it is stopped.
    static std::shared_ptr<Session> Finish(GObject* source, GAsyncResult* result, gpointer data,
                                           VariantPtr& reply) {
        std::shared_ptr<Session> self = Release(data);
        GError* error = nullptr;
        // The result is collected even for a stopped session, so that the reply or the error is
        // freed either way.
        reply.reset(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error));
        ErrorPtr failure(error);
        // A failed call still returns the session, with reply left null: callers test the session
        // first, then the reply if it matters to them.
        return self->stopped ? nullptr : self;
    }

    // Opens a private connection rather than GIO's shared one. The message bus flag makes GIO say
    // Hello to the bus, which assigns the unique name that RequestPath needs.
    void Begin(const std::string& address) {
        g_dbus_connection_new_for_address(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, cancellable.get(), &Session::Connected, Hold());
    }

    static void Connected(GObject*, GAsyncResult* result, gpointer data) {
        std::shared_ptr<Session> self = Release(data);
        GError* error = nullptr;
        GObjectPtr<GDBusConnection> bus(g_dbus_connection_new_for_address_finish(result, &error));
        ErrorPtr failure(error);
        // The connection may have succeeded just before the stop; the local pointer then releases
        // it.
        if (self->stopped) return;
        if (!bus) return self->Fail();
        self->bus = std::move(bus);
        // Made once and kept until the session stops; Activated itself drops what arrives before
        // the state is Bound.
        self->activatedSubscription = g_dbus_connection_signal_subscribe(
            self->bus.get(), kPortalName, kShortcutsInterface, "Activated", kPortalPath, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, &Session::Activated, self->Watch(), &Session::Unwatch);
        // A program outside a sandbox names itself before its first portal call, where the
        // portal has the registry; an older portal tells it by other means, so no answer
        // matters.
        g_dbus_connection_call(
            self->bus.get(), kPortalName, kPortalPath, kRegistryInterface, "Register",
            g_variant_new("(s@a{sv})", kAppId,
                          g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
            nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, self->cancellable.get(),
            &Session::Registered, self->Hold());
    }

    // Goes on whether or not the call succeeded. The next call is sent only from here, so the
    // portal has dealt with the registration before it sees any other request.
    static void Registered(GObject* source, GAsyncResult* result, gpointer data) {
        VariantPtr reply;
        std::shared_ptr<Session> self = Finish(source, result, data, reply);
        if (!self) return;
        // Whether the portal offers global shortcuts at all: its interface has a version.
        g_dbus_connection_call(self->bus.get(), kPortalName, kPortalPath,
                               "org.freedesktop.DBus.Properties", "Get",
                               g_variant_new("(ss)", kShortcutsInterface, "version"),
                               G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
                               self->cancellable.get(), &Session::GotVersion, self->Hold());
    }

    static void GotVersion(GObject* source, GAsyncResult* result, gpointer data) {
        VariantPtr reply;
        std::shared_ptr<Session> self = Finish(source, result, data, reply);
        if (!self) return;
        if (!reply) return self->Fail();
        GVariant* boxed = nullptr;
        g_variant_get(reply.get(), "(v)", &boxed);
        VariantPtr version(boxed);
        // The type is tested first because reading a uint32 out of another type is an error in
        // GLib.
        if (!g_variant_is_of_type(version.get(), G_VARIANT_TYPE_UINT32) ||
            g_variant_get_uint32(version.get()) < 1)
            return self->Fail();
        self->CreateSession();
    }

    std::string NewToken() {
        // For process 4321 the tokens are orvik4321_1, orvik4321_2 and so on. CreateSession uses
        // up two, one for the request and one for the session, so BindShortcuts gets the third.
        return "orvik" + std::to_string(getpid()) + "_" + std::to_string(++nextToken);
    }

    // Where the portal will answer a request made with this token (the Request pattern).
    std::string RequestPath(const std::string& token) const {
        // The portal builds the path from the caller's unique name without the colon and with dots
        // as underscores: ":1.42" and token orvik4321_1 give
        // /org/freedesktop/portal/desktop/request/1_42/orvik4321_1.
        std::string sender = g_dbus_connection_get_unique_name(bus.get());
        if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
        for (char& c : sender)
            if (c == '.') c = '_';
        return std::string(kPortalPath) + "/request/" + sender + "/" + token;
    }

    // Listens for the Response at path; subscribed before the call so that it cannot be missed.
    void AwaitResponse(const std::string& path, ResponseHandler handler) {
        // Also reached from RequestMade when the portal names another path; the old subscription
        // goes first, or its id would be lost.
        if (responseSubscription)
            g_dbus_connection_signal_unsubscribe(bus.get(), responseSubscription);
        responsePath = path;
        onResponse = handler;
        responseSubscription = g_dbus_connection_signal_subscribe(
            bus.get(), kPortalName, kRequestInterface, "Response", path.c_str(), nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, &Session::Responded, Watch(), &Session::Unwatch);
    }

    // The method's reply names the request object; a portal older than the token convention
    // may name another one than expected.
    static void RequestMade(GObject* source, GAsyncResult* result, gpointer data) {
        VariantPtr reply;
        std::shared_ptr<Session> self = Finish(source, result, data, reply);
        if (!self) return;
        if (!reply) return self->Fail();
        // The "&o" format borrows the string from reply, so handle is valid only while reply
        // lives.
        const gchar* handle = nullptr;
        g_variant_get(reply.get(), "(&o)", &handle);
        if (self->responsePath != handle) self->AwaitResponse(handle, self->onResponse);
    }

    // Options of a request, holding the token that tells where the portal will answer it; the
    // token is returned for Request.
    std::string RequestOptions(GVariantBuilder& options) {
        std::string token = NewToken();
        // The builder is left open for the caller to add entries; passing it to g_variant_new
        // later ends it and frees its contents.
        g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&options, "{sv}", "handle_token",
                              g_variant_new_string(token.c_str()));
        return token;
    }

    // The token must be the one already placed in parameters, or the subscription would listen at
    // the wrong path. A reply of another type than "(o)" counts as a failed call.
    void Request(const char* method, GVariant* parameters, const std::string& token,
                 ResponseHandler handler) {
        AwaitResponse(RequestPath(token), handler);
        g_dbus_connection_call(bus.get(), kPortalName, kPortalPath, kShortcutsInterface, method,
                               parameters, G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE,
                               kCallTimeoutMs, cancellable.get(), &Session::RequestMade, Hold());
    }

    static void Responded(GDBusConnection*, const gchar*, const gchar* path, const gchar*,
                          const gchar*, GVariant* parameters, gpointer data) {
        std::shared_ptr<Session> self = static_cast<std::weak_ptr<Session>*>(data)->lock();
        // After an answer is taken responsePath is empty, so a second Response for the same
        // request matches nothing.
        if (!self || self->stopped || self->responsePath != path) return;
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) return;
        guint32 code = 0;
        GVariant* results = nullptr;
        g_variant_get(parameters, "(u@a{sv})", &code, &results);
        VariantPtr owned(results);
        // The slot is copied and emptied before the handler runs, because SessionCreated at once
        // makes the next request and fills it again. Clearing it afterwards would wipe out that
        // new subscription.
        ResponseHandler handler = self->onResponse;
        g_dbus_connection_signal_unsubscribe(self->bus.get(), self->responseSubscription);
        self->responseSubscription = 0;
        self->responsePath.clear();
        (self.get()->*handler)(code, results);
    }

    void CreateSession() {
        GVariantBuilder options;
        // This has to come before any entry is added, since it is what initialises the builder.
        const std::string token = RequestOptions(options);
        g_variant_builder_add(&options, "{sv}", "session_handle_token",
                              g_variant_new_string(NewToken().c_str()));
        Request("CreateSession", g_variant_new("(a{sv})", &options), token,
                &Session::SessionCreated);
    }

    void SessionCreated(guint32 code, GVariant* results) {
        // Zero means success; any other code, such as the user dismissing the dialog, ends the
        // start.
        if (code != 0) return Fail();
        // No type is asked for here, so that either form of the handle gets through to
        // PathOrString.
        VariantPtr handle(g_variant_lookup_value(results, "session_handle", nullptr));
        sessionHandle = PathOrString(handle.get());
        // The handle goes into BindShortcuts as an object path and into Close as the object
        // called, so it must be a valid one. It is cleared before Fail so that Stop does not try
        // to close it.
        if (!g_variant_is_object_path(sessionHandle.c_str())) {
            sessionHandle.clear();
            return Fail();
        }
        BindShortcuts();
    }

    void BindShortcuts() {
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&properties, "{sv}", "description",
                              g_variant_new_string(description.c_str()));
        // Only a preference: without it the choice is left to the portal, and even with it the key
        // actually bound may differ, which is why ShortcutsBound reads it back.
        if (!trigger.empty())
            g_variant_builder_add(&properties, "{sv}", "preferred_trigger",
                                  g_variant_new_string(trigger.c_str()));
        GVariantBuilder shortcuts;
        g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
        g_variant_builder_add(&shortcuts, "(sa{sv})", kShortcutId, &properties);

        GVariantBuilder options;
        const std::string token = RequestOptions(options);
        Request(
            "BindShortcuts",
            g_variant_new("(oa(sa{sv})sa{sv})", sessionHandle.c_str(), &shortcuts, "", &options),
            token, &Session::ShortcutsBound);
    }

    void ShortcutsBound(guint32 code, GVariant* results) {
        if (code != 0) return Fail();
        VariantPtr bound(g_variant_lookup_value(results, "shortcuts", G_VARIANT_TYPE("a(sa{sv})")));
        // An answer without the list still counts as bound, with boundTrigger left empty.
        if (bound) {
            GVariantIter iter;
            g_variant_iter_init(&iter, bound.get());
            const gchar* id = nullptr;
            GVariant* properties = nullptr;
            while (g_variant_iter_next(&iter, "(&s@a{sv})", &id, &properties)) {
                // Each step of the iterator hands over a new reference; owning it here frees it on
                // the continue path too.
                VariantPtr owned(properties);
                if (std::string(id) != kShortcutId) continue;
                const gchar* text = nullptr;
                if (g_variant_lookup(properties, "trigger_description", "&s", &text))
                    boundTrigger = text;
            }
        }
        // Comes after boundTrigger is filled, so that a state handler can already read it through
        // BoundTrigger.
        SetState(State::Bound);
    }

    static void Activated(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                          GVariant* parameters, gpointer data) {
        std::shared_ptr<Session> self = static_cast<std::weak_ptr<Session>*>(data)->lock();
        if (!self || self->stopped || self->state != State::Bound) return;
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(osta{sv})"))) return;
        const gchar* session = nullptr;
        const gchar* id = nullptr;
        // The two null pointers skip the timestamp and the options, which are not used.
        g_variant_get(parameters, "(&o&st@a{sv})", &session, &id, nullptr, nullptr);
        if (self->sessionHandle != session || std::string(id) != kShortcutId) return;
        // The local reference keeps the session, and with it the running handler, alive even if
        // the handler stops or restarts the portal.
        if (self->onActivated) self->onActivated();
    }
};

GlobalShortcutsPortal::GlobalShortcutsPortal() = default;

GlobalShortcutsPortal::~GlobalShortcutsPortal() {
    // Replies still pending hold the session beyond this object; stopping it keeps them from
    // calling handlers whose owner may be gone.
    Stop();
}

// Replaces any earlier start. False means no bus address was found, and onState has then already
// been told Unavailable. True means only that the attempt has begun; its outcome comes later
// through onState.
bool GlobalShortcutsPortal::Start(const std::string& trigger, const std::string& description,
                                  ActivatedHandler onActivated, StateHandler onState) {
    Stop();
    auto session = std::make_shared<Session>();
    session->trigger = trigger;
    session->description = description;
    session->onActivated = std::move(onActivated);
    session->onState = std::move(onState);
    // Stored before any handler is called, so that GetState asked from inside one answers for this
    // session.
    m_session = session;
    std::string address = SessionBusAddress();
    if (address.empty()) {
        session->Fail();
        return false;
    }
    // Called directly because a new session is already in Starting and SetState would skip it. If
    // the handler stops the portal here, the connection attempt below starts out cancelled and
    // Connected returns early.
    if (session->onState) session->onState(State::Starting);
    session->Begin(address);
    return true;
}

void GlobalShortcutsPortal::Stop() {
    // A session that failed has already stopped itself. It is kept until now so that GetState goes
    // on answering Unavailable; after the reset the answer is Stopped.
    if (m_session && !m_session->stopped) m_session->Stop(State::Stopped);
    m_session.reset();
}

GlobalShortcutsPortal::State GlobalShortcutsPortal::GetState() const {
    return m_session ? m_session->state : State::Stopped;
}

std::string GlobalShortcutsPortal::BoundTrigger() const {
    return m_session ? m_session->boundTrigger : std::string();
}

// Writes the trigger in the portal's notation, modifiers in a fixed order: Control and Alt with
// 'T' give "CTRL+ALT+t". Keys other than 'A' to 'Z' and '0' to '9' give an empty string, a
// lower-case 't' included.
std::string GlobalShortcutsPortal::TriggerFor(unsigned modifiers, char key) {
    std::string name;
    if (key >= 'A' && key <= 'Z')
        name = static_cast<char>(key - 'A' + 'a');
    else if (key >= '0' && key <= '9')
        name = key;
    else
        return {};
    std::string trigger;
    if (modifiers & ShortcutControl) trigger += "CTRL+";
    if (modifiers & ShortcutAlt) trigger += "ALT+";
    if (modifiers & ShortcutShift) trigger += "SHIFT+";
    return trigger + name;
}
