// SPDX-License-Identifier: GPL-3.0-or-later
// The icon in the desktop's notification area, where there is one: a click shows the main
// window, its menu shows it, opens the settings or quits.
#pragma once

#include <wx/taskbar.h>

#include <memory>

class Application;
class Skin;

class OrvTrayIcon : public wxTaskBarIcon {
  public:
    enum Command { kShow = 1, kSettings, kQuit };

    OrvTrayIcon(Application& app, const Skin& skin);
    ~OrvTrayIcon() override;

    // What a menu entry does.
    void RunCommand(int command);

  protected:
    wxMenu* CreatePopupMenu() override;

  private:
    Application& m_app;
};

// The tray icon. It is made whether or not the desktop has a notification area yet: at login the
// panel often starts after the program, and the icon docks in the area as soon as one appears
// (and again in a panel that is restarted). Without one it is simply not seen.
std::unique_ptr<OrvTrayIcon> CreateTrayIcon(Application& app, const Skin& skin);
