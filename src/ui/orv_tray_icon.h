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

// The tray icon, or null where the desktop has no notification area (nothing is reported: the
// program works the same without one).
std::unique_ptr<OrvTrayIcon> CreateTrayIcon(Application& app, const Skin& skin);
