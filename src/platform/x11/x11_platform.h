// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer on an X11 desktop: XTest for keystrokes, XFixes for clipboard changes, key
// grabs on the root window for the shortcut, a titled window that other processes send client
// messages to. Events arrive through a filter on the GUI toolkit's own X connection, so they are
// handled on the GUI thread, in order with everything else, without polling.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/platform.h"
#include "platform/x11/x11_clipboard_owner.h"
#include "platform/x11/x11_clipboard_save.h"
#include "platform/x11/x_handles.h"

class X11Platform : public Platform {
  public:
    X11Platform() = default;
    ~X11Platform() override;

    void SendKeys(const KeyBatch& batch) override;
    std::uint32_t TickCount() override;
    void Sleep(unsigned milliseconds) override;

    std::uint32_t ClipboardSequence() override;
    bool WatchClipboard(ClipboardHandler onChange) override;
    void StopWatchingClipboard() override;
    bool ClipboardMarkedSecret() override;
    bool ClipboardOwnedHere() override;
    ClipboardCopy CurrentClipboardCopy() override;
    bool PutBackClipboard(std::shared_ptr<const ClipboardContents> contents,
                          const ClipboardCopy& copy) override;
    std::shared_ptr<const ClipboardContents> ServedClipboard() override;
    std::vector<std::string> ClipboardTargets() override;
    bool BeginClipboardSave(const std::string& target, std::size_t maxBytes, unsigned timeoutMs,
                            ClipboardSaveHandler onDone) override;
    ClipboardText ReadClipboardText(std::string& utf8, std::size_t maxBytes) override;
    bool ReadFocusedSelection(std::string& utf8, std::size_t maxBytes) override;
    bool ReadPrimarySelection(std::string& utf8, std::size_t maxBytes) override;
    bool SelectionOwnedHere() override;
    bool FocusIsInTerminal() override;
    std::uint64_t ForeignFocus() override;
    void ReturnFocus(std::uint64_t window) override;
    void RaiseWithoutFocus(void* toolkitWindow) override;

    bool RegisterShortcut(int id, unsigned modifiers, char letter) override;
    void UnregisterShortcut(int id) override;
    void SetShortcutHandler(ShortcutHandler onPress) override;

    bool CreateMessageWindow(const std::string& title, MessageHandler onMessage) override;
    void DestroyMessageWindow() override;
    bool PostToWindow(const std::string& title, std::uint32_t message, std::int32_t x,
                      std::int32_t y) override;

    ScreenPoint CursorPosition() override;
    std::unique_ptr<PointerMotionWatch> WatchPointerMotion() override;

    // Dispatches one event read from the toolkit's connection; true when it was ours alone.
    bool HandleEvent(XEvent* event);

  private:
    struct Grab {
        unsigned modifiers = 0;  // ShortcutModifier flags
        char letter = 0;
        KeyCode keycode = 0;  // 0 while not grabbed
    };

    // Attaches to the toolkit's X connection on first use; false when it is not X11.
    bool Attach();
    bool GrabShortcut(Grab& grab);
    void UngrabShortcut(Grab& grab);
    void RegrabAll();
    void DeliverClipboardChange();
    // The window that gets the keys: the focus window, or with the focus following the pointer
    // (PointerRoot, as without a window manager) the top-level window under the pointer. None
    // when there is none.
    Window KeyWindow();
    // True when the window is one of this process's own toolkit windows.
    bool IsOwnWindow(Window window);
    // The private connection (and its window) that asks selection owners, opened on first use.
    bool OpenSelectionDisplay();
    unsigned NumLockMask();
    // The X modifier mask of a shortcut's ShortcutModifier flags.
    static unsigned XModifiers(unsigned modifiers);

    bool m_attached = false;
    bool m_attachFailed = false;
    Display* m_display = nullptr;  // the toolkit's connection, not ours to close
    Window m_root = 0;
    Atom m_clipboardAtom = 0;
    Atom m_messageAtom = 0;
    int m_xfixesEventBase = -1;
    int m_xkbEventBase = -1;
    bool m_haveXTest = false;

    std::uint32_t m_sequence = 0;
    bool m_watching = false;
    bool m_inClipboardHandler = false;
    bool m_clipboardChangePending = false;
    ClipboardHandler m_clipboardHandler;

    std::map<int, Grab> m_grabs;
    ShortcutHandler m_shortcutHandler;

    Window m_messageWindow = 0;
    MessageHandler m_messageHandler;

    std::mutex m_cursorMutex;
    DisplayPtr m_cursorDisplay;
    ScreenPoint m_lastCursor;

    DisplayPtr m_selectionDisplay;       // asks selection owners for their marker or text
    X11ClipboardSave m_clipboardSave;    // keeps the clipboard across a capture
    X11ClipboardOwner m_clipboardOwner;  // and puts it back
    Window m_selectionWindow = 0;
};
