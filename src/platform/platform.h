// SPDX-License-Identifier: GPL-3.0-or-later
// What the program takes from the desktop directly rather than through wxWidgets: injected
// keystrokes, the millisecond tick count, the clipboard change counter and its notifications, the
// system-wide shortcut key, a message window that other processes reach by its title, the cursor
// position and its movement, and the password-manager marker on the clipboard.
//
// The application creates the one it uses at start-up and hands it to whoever needs it; tests
// hand a recording fake instead (in the test-support library). No X11 or GTK type appears here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_buffer.h"

// The keys the program ever injects.
enum class InjectedKey { Control, Alt, Shift, Insert, Letter };

struct KeyInput {
    InjectedKey key = InjectedKey::Control;
    char letter = 0;  // 'A'..'Z' when key is Letter
    bool down = true;

    bool operator==(const KeyInput& o) const {
        return key == o.key && letter == o.letter && down == o.down;
    }
};

// Keys injected together, in order, with nothing of the user's input between them.
using KeyBatch = std::vector<KeyInput>;

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const ScreenPoint& o) const { return x == o.x && y == o.y; }
};

// One format of the clipboard's contents kept by this program: the bytes of one target (a MIME
// type or the like) as its owner gave them, and whether the owner marked them secret (as password
// managers do, so that clipboard histories leave them out).
struct ClipboardContents {
    std::string target;
    ByteBuffer bytes;
    bool secret = false;
};

// One copy to the clipboard: the window that took it and the X server's time of taking it. Equal
// only for the same copy: a program copying again keeps its window but not its time.
struct ClipboardCopy {
    std::uint64_t owner = 0;  // 0 when nobody owns the clipboard
    std::uint32_t time = 0;   // 0 when not known

    bool operator==(const ClipboardCopy& o) const { return owner == o.owner && time == o.time; }
    bool operator!=(const ClipboardCopy& o) const { return !(*this == o); }
};

// Modifier flags of a shortcut: the same values as wxMOD_ALT, wxMOD_CONTROL, wxMOD_SHIFT.
enum ShortcutModifier : unsigned {
    ShortcutAlt = 0x0001,
    ShortcutControl = 0x0002,
    ShortcutShift = 0x0004,
};

// Tells a waiting thread that the pointer has moved, so that it need not ask for the pointer's
// position while the mouse rests. Used by one thread, except Interrupt.
class PointerMotionWatch {
  public:
    enum class Outcome {
        Moved,        // the pointer moved since the last Forget (or since the watch began)
        Interrupted,  // Interrupt was called: this and every later Wait returns at once
        Broken,       // the watch no longer works (the display went away): poll instead
    };

    virtual ~PointerMotionWatch() = default;
    // Drops what moved so far: a Wait after it waits for a movement that comes later.
    virtual void Forget() = 0;
    // Blocks until the pointer moves or Interrupt is called.
    virtual Outcome Wait() = 0;
    // Ends the Wait in progress and all later ones. Any thread.
    virtual void Interrupt() = 0;
};

class Platform {
  public:
    using ClipboardHandler = std::function<void()>;
    using ShortcutHandler = std::function<void(int id)>;
    using MessageHandler =
        std::function<void(std::uint32_t message, std::int32_t x, std::int32_t y)>;

    virtual ~Platform() = default;

    // Injects one batch of key events into the input stream (GUI thread), each at once: a key
    // held back would hold back the program's own connection to the display with it.
    virtual void SendKeys(const KeyBatch& batch) = 0;

    // Milliseconds of a monotonic clock, truncated to 32 bits: it wraps. Any thread.
    virtual std::uint32_t TickCount() = 0;
    // Waits; the clipboard retries go through here so tests need not wait.
    virtual void Sleep(unsigned milliseconds) = 0;

    // The clipboard change counter: it grows whenever anyone puts something on the clipboard
    // (the program included) and never when the clipboard is read.
    virtual std::uint32_t ClipboardSequence() = 0;
    // Starts (or restarts) delivering one call per clipboard change, on the GUI thread.
    // Returns false when changes cannot be watched.
    virtual bool WatchClipboard(ClipboardHandler onChange) = 0;
    virtual void StopWatchingClipboard() = 0;
    // True when the clipboard's current owner marks its content secret, as password managers do
    // (the target "x-kde-passwordManagerHint" holding "secret"). GUI thread.
    virtual bool ClipboardMarkedSecret() = 0;

    // What reading the clipboard's text straight from its owner gave.
    enum class ClipboardText {
        Read,     // the text, in UTF-8: the whole, or the first maxBytes bytes of a longer one
        TooLong,  // a large text (sent in pieces) whose start did not come in time: nothing kept
        Unknown,  // no owner, this program is the owner, or no UTF-8 answer in time
        NoText,   // the desktop says there is no text to read there: no other way would find one
    };
    // Reads the clipboard's text in UTF-8, taking at most maxBytes from the owner: of a longer
    // text only its start is read (which may end inside a character). With Unknown the caller
    // may read the clipboard another way. GUI thread.
    virtual ClipboardText ReadClipboardText(std::string& utf8, std::size_t maxBytes) = 0;

    // Keeping another program's clipboard across a capture without holding up the copy key for
    // its contents. The targets (MIME types and the like) the clipboard's owner offers, in its
    // order; empty when nobody owns the clipboard, this program does (its own contents are read
    // through the toolkit), or the owner does not answer in time. GUI thread.
    virtual std::vector<std::string> ClipboardTargets() = 0;
    using ClipboardSaveHandler = std::function<void(bool saved, ByteBuffer bytes)>;
    // Asks the clipboard's owner for one target and returns as soon as the owner is bound to see
    // the request before any key injected afterwards; the contents arrive in the background and
    // go to onDone on the GUI thread, or saved false when the owner refuses, goes away, sends
    // more than maxBytes or lets timeoutMs pass without an answer (or, sending in pieces, without
    // a piece). The contents are taken in a little at a time, into one buffer, so the GUI is never
    // held up for long however large they are. A save still running is dropped without its
    // handler being called. False, with no call, when there is nothing to ask.
    virtual bool BeginClipboardSave(const std::string& target, std::size_t maxBytes,
                                    unsigned timeoutMs, ClipboardSaveHandler onDone) = 0;

    // The copy the clipboard holds now. GUI thread.
    virtual ClipboardCopy CurrentClipboardCopy() = 0;
    // Puts kept contents back on the clipboard, for this program to serve from then on, or with
    // null contents leaves the clipboard without an owner; either only while it still holds
    // copy, in one step with the check. False, with the clipboard left alone, when somebody has
    // copied since (or the clipboard cannot be taken). GUI thread.
    virtual bool PutBackClipboard(std::shared_ptr<const ClipboardContents> contents,
                                  const ClipboardCopy& copy) = 0;
    // The contents this program serves on the clipboard since a PutBackClipboard, while it still
    // owns it; null otherwise. GUI thread.
    virtual std::shared_ptr<const ClipboardContents> ServedClipboard() = 0;

    // True when this program itself owns the clipboard (as after putting saved contents back).
    // GUI thread.
    virtual bool ClipboardOwnedHere() = 0;
    // The current selection, in UTF-8, when it belongs to the program that has the keyboard
    // focus: the owner of the PRIMARY selection and the focused window are windows of the same
    // client. Of a selection longer than maxBytes only its start is read, as for the clipboard's
    // text. False when they are not, nobody owns it, the owner is this program, or it does not
    // answer with text in time; the clipboard is left alone either way. GUI thread.
    virtual bool ReadFocusedSelection(std::string& utf8, std::size_t maxBytes) = 0;

    // What reading the selection of the program the user works in gave.
    enum class SelectionRead {
        Read,     // the text, as ReadFocusedSelection gives it
        Nothing,  // no selection, none with text, or no answer in time
        Refused,  // the desktop lets this program read no selection of that program
    };
    // The selection of the program the user works in, read without sending it a key: on an X11
    // desktop the focused program's (ReadFocusedSelection); on a Wayland desktop also that of a
    // Wayland program, which holds its selection while the user works in it. GUI thread.
    virtual SelectionRead ReadUserSelection(std::string& utf8, std::size_t maxBytes);
    // The PRIMARY selection of whichever program holds it, other than this one, as
    // ReadFocusedSelection reads it. False when nobody holds it, the owner does not answer in
    // time or the desktop refuses. GUI thread.
    virtual bool ReadPrimarySelection(std::string&, std::size_t) { return false; }
    // False when a key sent now would not reach the window with the focus: a Wayland
    // program's, which XTest cannot reach. GUI thread.
    virtual bool KeysReachFocus() { return true; }
    // Makes one of this program's windows, not yet shown, take nothing away when it shows: not
    // the keyboard, and with it not the user's selection. Only where showing a window without
    // activating it is not enough (a Wayland desktop). GUI thread.
    virtual void KeepFromFocus(void* /*toolkitWindow*/) {}
    // Undoes KeepFromFocus for a window on the screen once the user reaches for it (a click in
    // it): the desktop lets it take the keyboard as any other window, where it stands. GUI thread.
    virtual void LetTakeFocus(void* /*toolkitWindow*/) {}

    // True when this program itself holds the PRIMARY selection: the user has selected text in
    // one of its windows. GUI thread.
    virtual bool SelectionOwnedHere() = 0;
    // True when the window with the keyboard focus belongs to a terminal emulator, which passes
    // every key on to the program running in it (see terminal_programs.h). GUI thread.
    virtual bool FocusIsInTerminal() = 0;

    // The window that has the keyboard focus, when it belongs to another program; 0 otherwise.
    virtual std::uint64_t ForeignFocus() = 0;
    // Gives the focus back to that window when this program has it now; otherwise, or for 0,
    // does nothing.
    virtual void ReturnFocus(std::uint64_t window) = 0;
    // Brings one of this program's top-level windows, shown already, above the others without
    // giving it the keyboard focus. toolkitWindow is the toolkit's handle of the window
    // (wxWindow::GetHandle()). GUI thread.
    virtual void RaiseWithoutFocus(void* toolkitWindow) = 0;

    // Takes the system-wide shortcut: modifiers is an or of ShortcutModifier, letter 'A'..'Z'.
    // Presses are delivered to the shortcut handler on the GUI thread with this id. Returns false
    // when the key is not available (already taken by another program, or no such key); nothing
    // is reported then.
    virtual bool RegisterShortcut(int id, unsigned modifiers, char letter) = 0;
    virtual void UnregisterShortcut(int id) = 0;
    virtual void SetShortcutHandler(ShortcutHandler onPress) = 0;

    // Creates this process's message window with the given title; messages posted to it are
    // delivered to the handler on the GUI thread. One per process; returns false on failure.
    virtual bool CreateMessageWindow(const std::string& title, MessageHandler onMessage) = 0;
    virtual void DestroyMessageWindow() = 0;
    // Posts a message to the message window with this title, in this or another process.
    // Returns false when no such window exists. Any thread.
    // The two parameters are a screen point for the messages that take one.
    virtual bool PostToWindow(const std::string& title, std::uint32_t message, std::int32_t x,
                              std::int32_t y) = 0;

    // The cursor position in screen pixels. Safe to call from any thread.
    virtual ScreenPoint CursorPosition() = 0;
    // A watch on the pointer's movement, for a thread that waits for the mouse rather than
    // asking for the cursor position again and again; null where the desktop cannot tell. Any
    // thread.
    virtual std::unique_ptr<PointerMotionWatch> WatchPointerMotion() { return nullptr; }
};

// The process's platform, created on first use (on the GUI thread, after wxWidgets has started)
// and kept until the process ends: the Wayland one when the session is a Wayland desktop's
// (WAYLAND_DISPLAY names a compositor that answers), else the X11 one.
Platform& GetPlatform();

// The process's X11 platform, created on first use (on the GUI thread, after wxWidgets has
// started) and kept until the process ends.
Platform& GetX11Platform();

// A new platform on the X11 desktop, apart from the process-wide one (tests compare several).
std::unique_ptr<Platform> CreateX11Platform();

// Platform::PostToWindow for a process that never starts the toolkit (orvik-msg, which a desktop
// key runs: loading and starting GTK would cost it most of its time). Any thread.
enum class PostOutcome { Posted, NoWindow, NoDisplay };
PostOutcome PostToWindowWithoutToolkit(const std::string& title, std::uint32_t message,
                                       std::int32_t x, std::int32_t y);
// Prints on stderr, as program, that no X display can be opened and why.
void ReportNoDisplay(const char* program);

// Makes the toolkit's text boxes stop selecting their whole text when they get the focus: such a
// selection takes over the desktop's PRIMARY selection and clears the one the user made in
// another program. GUI thread, once wxWidgets has started.
void KeepTextBoxesOffTheSelection();

// Call first thing in main, before wxWidgets starts: makes the GUI use the X11 backend and checks
// that an X display can be opened. When none can, prints one line saying so on stderr and returns
// false; main should then return a non-zero status.
bool CheckDisplayAvailable();
