// SPDX-License-Identifier: GPL-3.0-or-later
// The platform on a Wayland desktop. The program itself stays an X11 client of the desktop's
// Xwayland: its windows, the key grab, the message window and every read of an X11 program go
// through the X11 platform, which this one wraps. What it adds is the reach into Wayland
// programs that Xwayland does not give: their selection and clipboard through the compositor's
// data-control interface, the shortcut through the desktop portal where the desktop offers one
// (a compositor passes an X11 grab no key while a Wayland window has the focus), and no key sent
// where it cannot arrive (XTest reaches X11 windows only).
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/wayland/global_shortcuts_portal.h"

class DataControl;

class WaylandPlatform : public Platform {
  public:
    // x11 does the X11 side; dataControl is null where the compositor offers no data-control.
    WaylandPlatform(std::unique_ptr<Platform> x11, std::unique_ptr<DataControl> dataControl);
    ~WaylandPlatform() override;

    void SendKeys(const KeyBatch& batch) override;
    std::uint32_t TickCount() override;
    void Sleep(unsigned milliseconds) override;

    std::uint32_t ClipboardSequence() override;
    bool WatchClipboard(ClipboardHandler onChange) override;
    void StopWatchingClipboard() override;
    bool ClipboardMarkedSecret() override;
    ClipboardText ReadClipboardText(std::string& utf8, std::size_t maxBytes) override;
    std::vector<std::string> ClipboardTargets() override;
    bool BeginClipboardSave(const std::string& target, std::size_t maxBytes, unsigned timeoutMs,
                            ClipboardSaveHandler onDone) override;
    ClipboardCopy CurrentClipboardCopy() override;
    bool PutBackClipboard(std::shared_ptr<const ClipboardContents> contents,
                          const ClipboardCopy& copy) override;
    std::shared_ptr<const ClipboardContents> ServedClipboard() override;
    bool ClipboardOwnedHere() override;
    bool ReadFocusedSelection(std::string& utf8, std::size_t maxBytes) override;
    SelectionRead ReadUserSelection(std::string& utf8, std::size_t maxBytes) override;
    bool ReadPrimarySelection(std::string& utf8, std::size_t maxBytes) override;
    bool SelectionOwnedHere() override;
    bool FocusIsInTerminal() override;
    bool KeysReachFocus() override;
    std::uint64_t ForeignFocus() override;
    void ReturnFocus(std::uint64_t window) override;
    void RaiseWithoutFocus(void* toolkitWindow) override;
    void KeepFromFocus(void* toolkitWindow) override;
    void LetTakeFocus(void* toolkitWindow) override;

    bool RegisterShortcut(int id, unsigned modifiers, char letter) override;
    void UnregisterShortcut(int id) override;
    void SetShortcutHandler(ShortcutHandler onPress) override;

    bool CreateMessageWindow(const std::string& title, MessageHandler onMessage) override;
    void DestroyMessageWindow() override;
    bool PostToWindow(const std::string& title, std::uint32_t message, std::int32_t x,
                      std::int32_t y) override;

    ScreenPoint CursorPosition() override;
    std::unique_ptr<PointerMotionWatch> WatchPointerMotion() override;

  private:
    std::unique_ptr<Platform> m_x11;
    std::unique_ptr<DataControl> m_dataControl;
    // Changes of the Wayland clipboard seen through data-control, added to the X11 counter.
    std::uint32_t m_waylandChanges = 0;
    ClipboardHandler m_clipboardHandler;
    // The shortcut through the desktop's portal, beside the X11 grab, and the id it reports.
    GlobalShortcutsPortal m_portal;
    int m_portalShortcutId = 0;
    ShortcutHandler m_shortcutHandler;
};
