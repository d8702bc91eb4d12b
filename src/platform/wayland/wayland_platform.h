// SPDX-License-Identifier: GPL-3.0-or-later
// The platform on a Wayland desktop. The program itself stays an X11 client of the desktop's
// Xwayland: its windows, the key grab, the message window and every read of an X11 program are
// the X11 platform's, which this one is. What it adds is the reach into Wayland programs that
// Xwayland does not give: their selection and clipboard through the compositor's data-control
// interface, the shortcut through the desktop portal where the desktop offers one (a compositor
// passes an X11 grab no key while a Wayland window has the focus), and no key sent where it
// cannot arrive (XTest reaches X11 windows only).
#pragma once

#include <memory>

#include "platform/wayland/global_shortcuts_portal.h"
#include "platform/x11/x11_platform.h"

class DataControl;

class WaylandPlatform : public X11Platform {
  public:
    // dataControl is null where the compositor offers no data-control.
    explicit WaylandPlatform(std::unique_ptr<DataControl> dataControl);
    ~WaylandPlatform() override;

    std::uint32_t ClipboardSequence() override;
    bool WatchClipboard(ClipboardHandler onChange) override;
    void StopWatchingClipboard() override;
    bool ClipboardMarkedSecret() override;
    ClipboardText ReadClipboardText(std::string& utf8, std::size_t maxBytes) override;
    bool ReadFocusedSelection(std::string& utf8, std::size_t maxBytes) override;
    SelectionRead ReadUserSelection(std::string& utf8, std::size_t maxBytes) override;
    bool KeysReachFocus() override;
    void KeepFromFocus(void* toolkitWindow) override;
    void LetTakeFocus(void* toolkitWindow) override;

    bool RegisterShortcut(int id, unsigned modifiers, char letter) override;
    void UnregisterShortcut(int id) override;
    void SetShortcutHandler(ShortcutHandler onPress) override;

  private:
    std::unique_ptr<DataControl> m_dataControl;
    // Changes of the Wayland clipboard seen through data-control, added to the X11 counter.
    std::uint32_t m_waylandChanges = 0;
    // The handlers again, for what data-control and the portal report.
    ClipboardHandler m_onClipboardChange;
    // The shortcut through the desktop's portal, beside the X11 grab, and the id it reports.
    GlobalShortcutsPortal m_portal;
    int m_portalShortcutId = 0;
    ShortcutHandler m_onShortcut;
};
