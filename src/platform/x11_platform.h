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
#include "platform/x_handles.h"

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

    bool RegisterShortcut(int id, unsigned modifiers, char letter) override;
    void UnregisterShortcut(int id) override;
    void SetShortcutHandler(ShortcutHandler onPress) override;

    bool CreateMessageWindow(const std::string& title, MessageHandler onMessage) override;
    void DestroyMessageWindow() override;
    bool PostToWindow(const std::string& title, std::uint32_t message, std::int32_t x,
                      std::int32_t y) override;

    ScreenPoint CursorPosition() override;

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
    unsigned NumLockMask();
    // The X modifier mask of a shortcut's ShortcutModifier flags.
    static unsigned XModifiers(unsigned modifiers);

    bool attached_ = false;
    bool attachFailed_ = false;
    Display* display_ = nullptr;  // the toolkit's connection, not ours to close
    Window root_ = 0;
    Atom clipboardAtom_ = 0;
    Atom messageAtom_ = 0;
    int xfixesEventBase_ = -1;
    int xkbEventBase_ = -1;
    bool haveXTest_ = false;

    std::uint32_t sequence_ = 0;
    bool watching_ = false;
    bool inClipboardHandler_ = false;
    bool clipboardChangePending_ = false;
    ClipboardHandler clipboardHandler_;

    std::map<int, Grab> grabs_;
    ShortcutHandler shortcutHandler_;

    Window messageWindow_ = 0;
    MessageHandler messageHandler_;

    std::mutex cursorMutex_;
    DisplayPtr cursorDisplay_;
    ScreenPoint lastCursor_;

    DisplayPtr selectionDisplay_;  // asks clipboard owners for their marker
    Window selectionWindow_ = 0;
};
