// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland_platform.h"

#include <gtk/gtk.h>

#include "data_control.h"

namespace {

// What the portal's dialog says the shortcut does (in the language of the program's sources; the
// portal's own words around it follow the desktop's).
const char kShortcutDescription[] = "orvik: превод на избрания текст";

// Long enough for a busy program; an owner that never sends costs the user no more than this.
constexpr unsigned kAnswerMs = 250;

}  // namespace

WaylandPlatform::WaylandPlatform(std::unique_ptr<Platform> x11,
                                 std::unique_ptr<DataControl> dataControl)
    : m_x11(std::move(x11)), m_dataControl(std::move(dataControl)) {}

WaylandPlatform::~WaylandPlatform() = default;

void WaylandPlatform::SendKeys(const KeyBatch& batch) {
    m_x11->SendKeys(batch);
}
std::uint32_t WaylandPlatform::TickCount() {
    return m_x11->TickCount();
}
void WaylandPlatform::Sleep(unsigned milliseconds) {
    m_x11->Sleep(milliseconds);
}

std::uint32_t WaylandPlatform::ClipboardSequence() {
    return m_x11->ClipboardSequence() + m_waylandChanges;
}

bool WaylandPlatform::WatchClipboard(ClipboardHandler onChange) {
    m_clipboardHandler = onChange;
    const bool x11 = m_x11->WatchClipboard(std::move(onChange));
    if (!m_dataControl) return x11;
    m_dataControl->SetChangeHandler([this](DataControl::Selection which) {
        if (which != DataControl::Selection::Clipboard) return;
        ++m_waylandChanges;
        // A copy in an X11 program is told by the X11 watch already.
        if (m_clipboardHandler && !KeysReachFocus()) m_clipboardHandler();
    });
    return true;
}

void WaylandPlatform::StopWatchingClipboard() {
    if (m_dataControl) m_dataControl->SetChangeHandler(nullptr);
    m_clipboardHandler = nullptr;
    m_x11->StopWatchingClipboard();
}

bool WaylandPlatform::ClipboardMarkedSecret() {
    if (!m_dataControl || m_x11->ClipboardOwnedHere()) return m_x11->ClipboardMarkedSecret();
    return m_dataControl->MarkedSecret(DataControl::Selection::Clipboard);
}

Platform::ClipboardText WaylandPlatform::ReadClipboardText(std::string& utf8,
                                                           std::size_t maxBytes) {
    // This program's own contents are read in the process: asking the compositor would have it
    // ask Xwayland, which would wait for this very thread.
    if (!m_dataControl || m_x11->ClipboardOwnedHere())
        return m_x11->ReadClipboardText(utf8, maxBytes);
    switch (m_dataControl->Read(DataControl::Selection::Clipboard, utf8, maxBytes, kAnswerMs)) {
        case DataControl::Result::Read:
            return ClipboardText::Read;
        case DataControl::Result::Empty:
        case DataControl::Result::NoText:
        case DataControl::Result::Secret:
        case DataControl::Result::NoAnswer:
            break;
    }
    // The compositor has said all there is: no other way of reading would find text.
    return ClipboardText::NoText;
}

std::vector<std::string> WaylandPlatform::ClipboardTargets() {
    return m_x11->ClipboardTargets();
}
bool WaylandPlatform::BeginClipboardSave(const std::string& target, std::size_t maxBytes,
                                         unsigned timeoutMs, ClipboardSaveHandler onDone) {
    return m_x11->BeginClipboardSave(target, maxBytes, timeoutMs, std::move(onDone));
}
ClipboardCopy WaylandPlatform::CurrentClipboardCopy() {
    return m_x11->CurrentClipboardCopy();
}
bool WaylandPlatform::PutBackClipboard(std::shared_ptr<const ClipboardContents> contents,
                                       const ClipboardCopy& copy) {
    return m_x11->PutBackClipboard(std::move(contents), copy);
}
std::shared_ptr<const ClipboardContents> WaylandPlatform::ServedClipboard() {
    return m_x11->ServedClipboard();
}
bool WaylandPlatform::ClipboardOwnedHere() {
    return m_x11->ClipboardOwnedHere();
}

bool WaylandPlatform::ReadFocusedSelection(std::string& utf8, std::size_t maxBytes) {
    return ReadUserSelection(utf8, maxBytes) == SelectionRead::Read;
}

Platform::SelectionRead WaylandPlatform::ReadUserSelection(std::string& utf8,
                                                           std::size_t maxBytes) {
    utf8.clear();
    // An X11 program with the focus is read as on an X11 desktop, its selection its own.
    if (KeysReachFocus()) {
        return m_x11->ReadFocusedSelection(utf8, maxBytes) ? SelectionRead::Read
                                                           : SelectionRead::Nothing;
    }
    // Asking the compositor for this program's own selection would wait for this very thread.
    if (m_x11->SelectionOwnedHere()) return SelectionRead::Nothing;
    if (m_dataControl) {
        // The compositor hands the selection of whichever program holds it; a Wayland program
        // keeps its selection only while it is the one the user works in.
        return m_dataControl->Read(DataControl::Selection::Primary, utf8, maxBytes, kAnswerMs) ==
                       DataControl::Result::Read
                   ? SelectionRead::Read
                   : SelectionRead::Nothing;
    }
    // Without data-control some compositors still let an X11 client read it (mutter does).
    if (m_x11->ReadPrimarySelection(utf8, maxBytes)) return SelectionRead::Read;
    return SelectionRead::Refused;
}

bool WaylandPlatform::ReadPrimarySelection(std::string& utf8, std::size_t maxBytes) {
    return m_x11->ReadPrimarySelection(utf8, maxBytes);
}
bool WaylandPlatform::SelectionOwnedHere() {
    return m_x11->SelectionOwnedHere();
}
bool WaylandPlatform::FocusIsInTerminal() {
    return m_x11->FocusIsInTerminal();
}

bool WaylandPlatform::KeysReachFocus() {
    // XTest reaches X11 windows only; with a Wayland program in front, Xwayland's focus is on
    // no window at all.
    return m_x11->ForeignFocus() != 0;
}

std::uint64_t WaylandPlatform::ForeignFocus() {
    return m_x11->ForeignFocus();
}
void WaylandPlatform::ReturnFocus(std::uint64_t window) {
    m_x11->ReturnFocus(window);
}
void WaylandPlatform::RaiseWithoutFocus(void* toolkitWindow) {
    m_x11->RaiseWithoutFocus(toolkitWindow);
}

void WaylandPlatform::KeepFromFocus(void* toolkitWindow) {
    // A Wayland compositor gives the focus to a managed X11 window when it maps, whatever the
    // window asks; one that the window manager never handles, of the tooltip kind, is shown
    // where it asks to be and leaves the focus (and with it the user's selection) alone.
    auto* widget = static_cast<GtkWidget*>(toolkitWindow);
    if (!widget || !GTK_IS_WINDOW(widget) || gtk_widget_get_mapped(widget)) return;
    gtk_window_set_type_hint(GTK_WINDOW(widget), GDK_WINDOW_TYPE_HINT_TOOLTIP);
    gtk_widget_realize(widget);
    if (GdkWindow* window = gtk_widget_get_window(widget)) {
        // Again for a window shown before and let take the focus since: made already, it takes
        // the hint only from its own window.
        gdk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_TOOLTIP);
        gdk_window_set_override_redirect(window, TRUE);
    }
}

void WaylandPlatform::LetTakeFocus(void* toolkitWindow) {
    // The compositor gives a window the keyboard only while the window manager handles it, and
    // the window manager takes on only a window that maps anew: so the window leaves the screen
    // for a moment and comes back managed, where it was, and asks for the focus.
    auto* widget = static_cast<GtkWidget*>(toolkitWindow);
    if (!widget || !GTK_IS_WINDOW(widget) || !gtk_widget_get_mapped(widget)) return;
    GtkWindow* gtkWindow = GTK_WINDOW(widget);
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window || gtk_window_get_type_hint(gtkWindow) != GDK_WINDOW_TYPE_HINT_TOOLTIP) return;
    gint x = 0;
    gint y = 0;
    gdk_window_get_root_origin(window, &x, &y);
    gtk_widget_hide(widget);
    gdk_window_set_override_redirect(window, FALSE);
    gtk_window_set_type_hint(gtkWindow, GDK_WINDOW_TYPE_HINT_NORMAL);
    gdk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_NORMAL);
    gtk_window_move(gtkWindow, x, y);
    gtk_widget_show(widget);
    gtk_window_present(gtkWindow);
}

bool WaylandPlatform::RegisterShortcut(int id, unsigned modifiers, char letter) {
    // The grab serves X11 windows; while a Wayland window has the focus only the compositor sees
    // the key, and the portal asks it, where the desktop has one. Each press arrives once: a key
    // the compositor binds for the portal never reaches an X11 client.
    const bool grabbed = m_x11->RegisterShortcut(id, modifiers, letter);
    m_portalShortcutId = id;
    const bool asked = m_portal.Start(GlobalShortcutsPortal::TriggerFor(modifiers, letter),
                                      kShortcutDescription, [this, id] {
                                          if (m_shortcutHandler) m_shortcutHandler(id);
                                      });
    return grabbed || asked;
}
void WaylandPlatform::UnregisterShortcut(int id) {
    m_x11->UnregisterShortcut(id);
    if (id == m_portalShortcutId) m_portal.Stop();
}
void WaylandPlatform::SetShortcutHandler(ShortcutHandler onPress) {
    m_shortcutHandler = onPress;
    m_x11->SetShortcutHandler(std::move(onPress));
}

bool WaylandPlatform::CreateMessageWindow(const std::string& title, MessageHandler onMessage) {
    return m_x11->CreateMessageWindow(title, std::move(onMessage));
}
void WaylandPlatform::DestroyMessageWindow() {
    m_x11->DestroyMessageWindow();
}
bool WaylandPlatform::PostToWindow(const std::string& title, std::uint32_t message, std::int32_t x,
                                   std::int32_t y) {
    return m_x11->PostToWindow(title, message, x, y);
}

ScreenPoint WaylandPlatform::CursorPosition() {
    return m_x11->CursorPosition();
}

std::unique_ptr<PointerMotionWatch> WaylandPlatform::WatchPointerMotion() {
    // Xwayland sees the pointer only over its own windows, as the cursor position does.
    return m_x11->WatchPointerMotion();
}
