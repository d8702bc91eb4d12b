// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x11_platform.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/toplevel.h>

#include <chrono>
#include <thread>

#include "platform/clipboard_text_forms.h"
#include "platform/terminal_programs.h"
#include "platform/x11/x11_pointer_motion.h"
#include "platform/x11/x11_windows.h"

namespace {

GdkFilterReturn FilterEvent(GdkXEvent* xevent, GdkEvent*, gpointer data) {
    auto* platform = static_cast<X11Platform*>(data);
    return platform->HandleEvent(static_cast<XEvent*>(xevent)) ? GDK_FILTER_REMOVE
                                                               : GDK_FILTER_CONTINUE;
}

KeySym KeySymOf(const KeyInput& input) {
    switch (input.key) {
        case InjectedKey::Control:
            return XK_Control_L;
        case InjectedKey::Alt:
            return XK_Alt_L;
        case InjectedKey::Shift:
            return XK_Shift_L;
        case InjectedKey::Insert:
            return XK_Insert;
        case InjectedKey::Letter:
            if (input.letter >= 'A' && input.letter <= 'Z') return XK_a + (input.letter - 'A');
            if (input.letter >= 'a' && input.letter <= 'z') return XK_a + (input.letter - 'a');
            return NoSymbol;
    }
    return NoSymbol;
}

// The connection's resource-id base and mask, from the server's connection set-up. Xlib keeps
// them in its display structure without an accessor; the public header names them private3 and
// private4 (resource_base and resource_mask in Xlib's own definition).
XID ResourceBase(Display* display) {
    return reinterpret_cast<_XPrivDisplay>(display)->private3;
}
XID ResourceMask(Display* display) {
    return reinterpret_cast<_XPrivDisplay>(display)->private4;
}

KeyCode KeyCodeOfLetter(Display* display, char letter) {
    if (letter < 'A' || letter > 'Z') return 0;
    return XKeysymToKeycode(display, XK_a + (letter - 'A'));
}

// The text of contents this program serves, as ReadClipboardText gives it.
Platform::ClipboardText ServedText(const std::shared_ptr<const ClipboardContents>& served,
                                   std::string& utf8, std::size_t maxBytes) {
    if (!served) return Platform::ClipboardText::Unknown;
    const bool latin1 = served->target == "STRING";
    if (!latin1 && served->target != "UTF8_STRING" &&
        served->target != "text/plain;charset=utf-8") {
        return Platform::ClipboardText::Unknown;
    }
    // Every Latin-1 character takes at least one byte in UTF-8.
    if (served->bytes.size() > maxBytes) return Platform::ClipboardText::TooLong;
    std::size_t offset = 0;
    utf8 =
        ConvertTextPiece(served->bytes.data(), served->bytes.size(), offset, served->bytes.size(),
                         latin1 ? TextConversion::Latin1ToUtf8 : TextConversion::AsIs);
    if (utf8.size() > maxBytes) {
        utf8.clear();
        return Platform::ClipboardText::TooLong;
    }
    return Platform::ClipboardText::Read;
}

}  // namespace

X11Platform::~X11Platform() {
    if (m_attached) {
        gdk_window_remove_filter(nullptr, FilterEvent, this);
        for (auto& entry : m_grabs) UngrabShortcut(entry.second);
        if (m_messageWindow) XDestroyWindow(m_display, m_messageWindow);
        XFlush(m_display);
    }
}

bool X11Platform::Attach() {
    if (m_attached) return true;
    if (m_attachFailed) return false;
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    if (!gdkDisplay || !GDK_IS_X11_DISPLAY(gdkDisplay)) {
        m_attachFailed = true;
        return false;
    }
    m_display = gdk_x11_display_get_xdisplay(gdkDisplay);
    m_root = DefaultRootWindow(m_display);
    m_clipboardAtom = XInternAtom(m_display, "CLIPBOARD", False);
    m_messageAtom = XInternAtom(m_display, kMessageAtomName, False);

    // Every change of owner counts, including an owner that goes away: the clipboard then
    // changes to empty.
    m_xfixesEventBase = FollowSelectionOwner(m_display, m_clipboardAtom);
    int opcode = 0, major = XkbMajorVersion, minor = XkbMinorVersion, xkbError = 0;
    if (!XkbQueryExtension(m_display, &opcode, &m_xkbEventBase, &xkbError, &major, &minor)) {
        m_xkbEventBase = -1;
    }
    int eventBase = 0, xtestError = 0;
    m_haveXTest = XTestQueryExtension(m_display, &eventBase, &xtestError, &major, &minor);

    gdk_window_add_filter(nullptr, FilterEvent, this);
    XFlush(m_display);
    m_attached = true;
    // Following the clipboard from the start: a copy is told from the next by its time, which
    // only the change of owner reports.
    m_clipboardOwner.Open();
    return true;
}

void X11Platform::SendKeys(const KeyBatch& batch) {
    if (!Attach() || !m_haveXTest) return;
    for (const KeyInput& input : batch) {
        KeySym sym = KeySymOf(input);
        KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
        if (code == 0) continue;  // the current keyboard has no such key
        // No delay: the server would stall this whole connection until it expired.
        XTestFakeKeyEvent(m_display, code, input.down ? True : False, CurrentTime);
    }
    XFlush(m_display);
}

std::uint32_t X11Platform::TickCount() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}

void X11Platform::Sleep(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::uint32_t X11Platform::ClipboardSequence() {
    Attach();
    return m_sequence;
}

bool X11Platform::WatchClipboard(ClipboardHandler onChange) {
    if (!Attach() || m_xfixesEventBase < 0) return false;
    m_clipboardHandler = std::move(onChange);
    m_watching = true;
    // Rejoining selects the input again, in case another part of the program changed it.
    FollowSelectionOwner(m_display, m_clipboardAtom);
    XFlush(m_display);
    return true;
}

void X11Platform::StopWatchingClipboard() {
    // The input stays selected: the sequence number keeps counting.
    m_watching = false;
    m_clipboardHandler = nullptr;
}

bool X11Platform::ClipboardMarkedSecret() {
    if (!Attach()) return false;
    Window owner = XGetSelectionOwner(m_display, m_clipboardAtom);
    if (owner == None) return false;
    // Contents put back carry the marker they came with.
    if (owner == m_clipboardOwner.OwnerWindow()) {
        const auto served = m_clipboardOwner.Served();
        return served && served->secret;
    }
    // The toolkit's clipboard content never carries the marker; asking its own toolkit over
    // a second connection would also block until the timeout, as the GUI thread is waiting here.
    // The toolkit also keeps entries for other programs' windows it has met: those are foreign.
    if (IsOwnWindow(owner)) return false;
    if (!OpenSelectionDisplay()) return false;
    // Some owners answer every target with their text: only one that lists the marker has one.
    const char kMarker[] = "x-kde-passwordManagerHint";
    if (!SelectionOffersTarget(m_selectionDisplay.get(), m_selectionWindow, "CLIPBOARD", kMarker,
                               500)) {
        return false;
    }
    std::string value;
    if (!ReadSelectionTarget(m_selectionDisplay.get(), "CLIPBOARD", kMarker, 500, value)) {
        return false;
    }
    while (!value.empty() && (value.back() == '\n' || value.back() == '\0' || value.back() == ' '))
        value.pop_back();
    return value == "secret";
}

bool X11Platform::IsOwnWindow(Window window) {
    if (window != None && window == m_clipboardOwner.OwnerWindow()) return true;
    // The toolkit also keeps entries for other programs' windows it has met: those are foreign.
    GdkWindow* known = gdk_x11_window_lookup_for_display(gdk_display_get_default(), window);
    if (known && gdk_window_get_window_type(known) != GDK_WINDOW_FOREIGN) return true;
    // Windows the toolkit does not know (the message window) carry this connection's client bits.
    const XID mask = ResourceMask(m_display);
    return (window & ~mask) == (ResourceBase(m_display) & ~mask);
}

bool X11Platform::OpenSelectionDisplay() {
    if (m_selectionDisplay) return true;
    m_selectionDisplay = OpenPrivateDisplay();
    if (!m_selectionDisplay) return false;
    m_selectionWindow = XCreateSimpleWindow(
        m_selectionDisplay.get(), DefaultRootWindow(m_selectionDisplay.get()), 0, 0, 1, 1, 0, 0, 0);
    return true;
}

bool X11Platform::ClipboardOwnedHere() {
    if (!Attach()) return false;
    const Window owner = XGetSelectionOwner(m_display, m_clipboardAtom);
    return owner != None && IsOwnWindow(owner);
}

ClipboardCopy X11Platform::CurrentClipboardCopy() {
    if (!Attach()) return ClipboardCopy();
    return m_clipboardOwner.Current();
}

bool X11Platform::PutBackClipboard(std::shared_ptr<const ClipboardContents> contents,
                                   const ClipboardCopy& copy) {
    if (!Attach()) return false;
    return m_clipboardOwner.PutBack(std::move(contents), copy);
}

std::shared_ptr<const ClipboardContents> X11Platform::ServedClipboard() {
    if (!Attach()) return nullptr;
    return m_clipboardOwner.Served();
}

std::vector<std::string> X11Platform::ClipboardTargets() {
    if (!Attach()) return {};
    const Window owner = XGetSelectionOwner(m_display, m_clipboardAtom);
    // Asking this program's own toolkit would block until the timeout: the GUI thread is here.
    if (owner == None || IsOwnWindow(owner)) return {};
    // A short list; a program slower than this to give it is not answering at all.
    constexpr int kAnswerMs = 200;
    return m_clipboardSave.Targets(kAnswerMs);
}

bool X11Platform::BeginClipboardSave(const std::string& target, std::size_t maxBytes,
                                     unsigned timeoutMs, ClipboardSaveHandler onDone) {
    if (!Attach()) return false;
    return m_clipboardSave.Begin(target, maxBytes, static_cast<int>(timeoutMs), std::move(onDone));
}

Platform::ClipboardText X11Platform::ReadClipboardText(std::string& utf8, std::size_t maxBytes) {
    utf8.clear();
    if (!Attach()) return ClipboardText::Unknown;
    const Window owner = XGetSelectionOwner(m_display, m_clipboardAtom);
    // Contents put back are in the process already.
    if (owner != None && owner == m_clipboardOwner.OwnerWindow())
        return ServedText(m_clipboardOwner.Served(), utf8, maxBytes);
    // Asking this program's own toolkit would block until the timeout: the GUI thread is here.
    if (owner == None || IsOwnWindow(owner)) return ClipboardText::Unknown;
    if (!OpenSelectionDisplay()) return ClipboardText::Unknown;
    constexpr int kAnswerMs = 500;
    bool tooLong = false;
    if (ReadSelectionTarget(m_selectionDisplay.get(), "CLIPBOARD", "UTF8_STRING", kAnswerMs, utf8,
                            static_cast<long>(maxBytes), &tooLong, true)) {
        return ClipboardText::Read;
    }
    return tooLong ? ClipboardText::TooLong : ClipboardText::Unknown;
}

bool X11Platform::ReadFocusedSelection(std::string& utf8, std::size_t maxBytes) {
    utf8.clear();
    if (!Attach()) return false;
    const Window owner = XGetSelectionOwner(m_display, XA_PRIMARY);
    const Window focus = KeyWindow();
    if (owner == None || focus == None) return false;
    // A resource id carries its client in the bits above the server's resource mask, the same
    // for every client of a server: the focus may sit on any window of the program (toolkits
    // focus a child or a hidden window), so clients are compared, not windows.
    const XID mask = ResourceMask(m_display);
    if ((owner & ~mask) != (focus & ~mask)) return false;
    // Asking this program's own toolkit would block until the timeout: the GUI thread is here.
    if (IsOwnWindow(owner)) return false;
    if (!OpenSelectionDisplay()) return false;
    // Long enough for a busy program, short of the wait for a copy that the fallback would add.
    constexpr int kAnswerMs = 200;
    const long most = static_cast<long>(maxBytes);
    if (ReadSelectionTarget(m_selectionDisplay.get(), "PRIMARY", "UTF8_STRING", kAnswerMs, utf8,
                            most, nullptr, true)) {
        return true;
    }
    // Older programs offer Latin-1 text only.
    std::string latin1;
    if (!ReadSelectionTarget(m_selectionDisplay.get(), "PRIMARY", "STRING", kAnswerMs, latin1, most,
                             nullptr, true)) {
        return false;
    }
    std::size_t offset = 0;
    utf8 = ConvertTextPiece(latin1.data(), latin1.size(), offset, latin1.size(),
                            TextConversion::Latin1ToUtf8);
    return true;
}

bool X11Platform::ReadPrimarySelection(std::string& utf8, std::size_t maxBytes) {
    utf8.clear();
    if (!Attach()) return false;
    const Window owner = XGetSelectionOwner(m_display, XA_PRIMARY);
    // Asking this program's own toolkit would block until the timeout: the GUI thread is here.
    if (owner == None || IsOwnWindow(owner) || !OpenSelectionDisplay()) return false;
    // As for the focused program's selection: a refusing desktop answers at once.
    constexpr int kAnswerMs = 200;
    return ReadSelectionTarget(m_selectionDisplay.get(), "PRIMARY", "UTF8_STRING", kAnswerMs, utf8,
                               static_cast<long>(maxBytes), nullptr, true);
}

std::uint64_t X11Platform::ForeignFocus() {
    if (!Attach()) return 0;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus == None || focus == PointerRoot || IsOwnWindow(focus)) return 0;
    return focus;
}

void X11Platform::ReturnFocus(std::uint64_t window) {
    if (!window || !Attach()) return;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus == static_cast<Window>(window) || focus == None || focus == PointerRoot ||
        !IsOwnWindow(focus))
        return;
    // The window may have gone away meanwhile.
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    gdk_x11_display_error_trap_push(gdkDisplay);
    XSetInputFocus(m_display, static_cast<Window>(window), RevertToParent, CurrentTime);
    XFlush(m_display);
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
}

bool X11Platform::SelectionOwnedHere() {
    if (!Attach()) return false;
    const Window owner = XGetSelectionOwner(m_display, XA_PRIMARY);
    return owner != None && IsOwnWindow(owner);
}

Window X11Platform::KeyWindow() {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus != PointerRoot) return focus;
    Window root = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned buttons = 0;
    if (!XQueryPointer(m_display, m_root, &root, &child, &rootX, &rootY, &x, &y, &buttons))
        return None;
    return child;
}

bool X11Platform::FocusIsInTerminal() {
    if (!Attach()) return false;
    Window window = KeyWindow();
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    // The focus may sit on a child of the terminal's top-level window (xterm's text area): the
    // class hint is on the nearest ancestor that has one.
    gdk_x11_display_error_trap_push(gdkDisplay);
    bool terminal = false;
    while (window != None && window != PointerRoot && window != m_root) {
        XClassHint hint{nullptr, nullptr};
        if (XGetClassHint(m_display, window, &hint)) {
            terminal = IsTerminalClass(hint.res_name ? hint.res_name : "",
                                       hint.res_class ? hint.res_class : "");
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
            break;
        }
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        window = parent;
    }
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
    return terminal;
}

void X11Platform::RaiseWithoutFocus(void* toolkitWindow) {
    if (!toolkitWindow || !Attach()) return;
    GdkWindow* window = gtk_widget_get_window(static_cast<GtkWidget*>(toolkitWindow));
    if (!window) return;
    // A plain restacking request: asking to present the window would also hand it the keyboard,
    // through the window manager or, without one, directly.
    XRaiseWindow(m_display, gdk_x11_window_get_xid(window));
    XFlush(m_display);
}

unsigned X11Platform::XModifiers(unsigned modifiers) {
    unsigned mask = 0;
    if (modifiers & ShortcutControl) mask |= ControlMask;
    if (modifiers & ShortcutAlt) mask |= Mod1Mask;
    if (modifiers & ShortcutShift) mask |= ShiftMask;
    return mask;
}

unsigned X11Platform::NumLockMask() {
    ModifierMapPtr map(XGetModifierMapping(m_display));
    if (!map) return 0;
    KeyCode numLock = XKeysymToKeycode(m_display, XK_Num_Lock);
    if (numLock == 0) return 0;
    for (int mod = 0; mod < 8; ++mod) {
        for (int k = 0; k < map->max_keypermod; ++k) {
            if (map->modifiermap[mod * map->max_keypermod + k] == numLock) return 1u << mod;
        }
    }
    return 0;
}

bool X11Platform::GrabShortcut(Grab& grab) {
    KeyCode code = KeyCodeOfLetter(m_display, grab.letter);
    if (code == 0) return false;
    const unsigned base = XModifiers(grab.modifiers);
    const unsigned numLock = NumLockMask();
    const unsigned variants[] = {0, LockMask, numLock, numLock | LockMask};
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    // A key another client has grabbed gives BadAccess: the shortcut is then not available.
    gdk_x11_display_error_trap_push(gdkDisplay);
    for (unsigned variant : variants) {
        XGrabKey(m_display, code, base | variant, m_root, False, GrabModeAsync, GrabModeAsync);
    }
    if (gdk_x11_display_error_trap_pop(gdkDisplay) != 0) {
        gdk_x11_display_error_trap_push(gdkDisplay);
        for (unsigned variant : variants) XUngrabKey(m_display, code, base | variant, m_root);
        gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
        return false;
    }
    grab.keycode = code;
    return true;
}

void X11Platform::UngrabShortcut(Grab& grab) {
    if (grab.keycode == 0) return;
    const unsigned base = XModifiers(grab.modifiers);
    const unsigned numLock = NumLockMask();
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    gdk_x11_display_error_trap_push(gdkDisplay);
    for (unsigned variant : {0u, unsigned(LockMask), numLock, numLock | LockMask}) {
        XUngrabKey(m_display, grab.keycode, base | variant, m_root);
    }
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
    grab.keycode = 0;
}

void X11Platform::RegrabAll() {
    for (auto& entry : m_grabs) {
        UngrabShortcut(entry.second);
        GrabShortcut(entry.second);
    }
}

bool X11Platform::RegisterShortcut(int id, unsigned modifiers, char letter) {
    if (!Attach()) return false;
    auto old = m_grabs.find(id);
    if (old != m_grabs.end()) {
        UngrabShortcut(old->second);
        m_grabs.erase(old);
    }
    Grab grab{modifiers, letter, 0};
    if (!GrabShortcut(grab)) return false;
    m_grabs[id] = grab;
    return true;
}

void X11Platform::UnregisterShortcut(int id) {
    auto it = m_grabs.find(id);
    if (it == m_grabs.end()) return;
    UngrabShortcut(it->second);
    m_grabs.erase(it);
}

void X11Platform::SetShortcutHandler(ShortcutHandler onPress) {
    m_shortcutHandler = std::move(onPress);
}

bool X11Platform::CreateMessageWindow(const std::string& title, MessageHandler onMessage) {
    if (!Attach() || m_messageWindow != 0) return false;
    // Never mapped: other processes find it among the root window's children by its title and
    // by the marker property.
    m_messageWindow = XCreateSimpleWindow(m_display, m_root, -10, -10, 1, 1, 0, 0, 0);
    if (!m_messageWindow) return false;
    SetMessageWindowIdentity(m_display, m_messageWindow, title, m_messageAtom);
    XFlush(m_display);
    m_messageHandler = std::move(onMessage);
    return true;
}

void X11Platform::DestroyMessageWindow() {
    if (!m_attached || !m_messageWindow) return;
    XDestroyWindow(m_display, m_messageWindow);
    XFlush(m_display);
    m_messageWindow = 0;
    m_messageHandler = nullptr;
}

bool X11Platform::PostToWindow(const std::string& title, std::uint32_t message, std::int32_t x,
                               std::int32_t y) {
    return PostToWindowWithoutToolkit(title, message, x, y) == PostOutcome::Posted;
}

ScreenPoint X11Platform::CursorPosition() {
    std::lock_guard<std::mutex> lock(m_cursorMutex);
    // A connection of its own: the gesture thread asks from outside the GUI thread.
    if (!m_cursorDisplay) m_cursorDisplay = OpenPrivateDisplay();
    if (!m_cursorDisplay) return m_lastCursor;
    Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    if (XQueryPointer(m_cursorDisplay.get(), DefaultRootWindow(m_cursorDisplay.get()), &rootReturn,
                      &child, &rootX, &rootY, &winX, &winY, &mask)) {
        m_lastCursor = ScreenPoint{rootX, rootY};
    }
    return m_lastCursor;
}

std::unique_ptr<PointerMotionWatch> X11Platform::WatchPointerMotion() {
    return X11PointerMotionWatch::Create();
}

void X11Platform::DeliverClipboardChange() {
    // Reading the clipboard runs a nested event loop, in which the next change can arrive; it is
    // delivered after the running handler returns rather than inside it.
    if (m_inClipboardHandler) {
        m_clipboardChangePending = true;
        return;
    }
    m_inClipboardHandler = true;
    do {
        m_clipboardChangePending = false;
        if (m_watching && m_clipboardHandler) {
            ClipboardHandler handler = m_clipboardHandler;  // it may stop or restart the watch
            handler();
        }
    } while (m_clipboardChangePending);
    m_inClipboardHandler = false;
}

bool X11Platform::HandleEvent(XEvent* event) {
    if (m_xfixesEventBase >= 0 && event->type == m_xfixesEventBase + XFixesSelectionNotify) {
        auto* notify = reinterpret_cast<XFixesSelectionNotifyEvent*>(event);
        if (notify->selection == m_clipboardAtom) {
            ++m_sequence;
            DeliverClipboardChange();
        }
        return false;  // the toolkit may watch the selection too
    }
    switch (event->type) {
        case KeyPress:
        case KeyRelease: {
            if (event->xkey.window != m_root) return false;
            const unsigned relevant = ControlMask | Mod1Mask | ShiftMask;
            for (auto& entry : m_grabs) {
                const Grab& grab = entry.second;
                if (grab.keycode == 0 || event->xkey.keycode != grab.keycode) continue;
                if ((event->xkey.state & relevant) != XModifiers(grab.modifiers)) continue;
                if (event->type == KeyPress && m_shortcutHandler) m_shortcutHandler(entry.first);
                return true;
            }
            return false;
        }
        case ClientMessage:
            if (m_messageWindow && event->xclient.window == m_messageWindow &&
                event->xclient.message_type == m_messageAtom && event->xclient.format == 32) {
                if (m_messageHandler) {
                    m_messageHandler(static_cast<std::uint32_t>(event->xclient.data.l[0]),
                                     static_cast<std::int32_t>(event->xclient.data.l[1]),
                                     static_cast<std::int32_t>(event->xclient.data.l[2]));
                }
                return true;
            }
            return false;
        case MappingNotify:
            // The letter may now sit on another key: grab it where it is.
            if (event->xmapping.request == MappingKeyboard ||
                event->xmapping.request == MappingModifier) {
                XRefreshKeyboardMapping(&event->xmapping);
                RegrabAll();
            }
            return false;
        default:
            break;
    }
    if (m_xkbEventBase >= 0 && event->type == m_xkbEventBase) {
        auto* xkb = reinterpret_cast<XkbEvent*>(event);
        if (xkb->any.xkb_type == XkbMapNotify) {
            XkbRefreshKeyboardMapping(&xkb->map);
            RegrabAll();
        } else if (xkb->any.xkb_type == XkbNewKeyboardNotify) {
            RegrabAll();
        }
    }
    return false;
}
