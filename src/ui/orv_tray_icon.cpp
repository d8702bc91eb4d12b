// SPDX-License-Identifier: GPL-3.0-or-later
#include "orv_tray_icon.h"

#include <wx/icon.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "application/application.h"
#include "language/translation.h"
#include "skin/skin.h"

// Puts the program's icon in the notification area and turns clicks and menu entries into calls on
// the application. A left press and the menu share RunCommand, so showing the window works the
// same from either. The menu ids are the Command values themselves.
OrvTrayIcon::OrvTrayIcon(Application& app, const Skin& skin) : m_app(app) {
    wxIcon icon;
    {
        // A skin without the picture still gets a working (if blank) tray entry.
        wxLogNull quiet;
        const wxString path = skin.FindFile("orvik48.png");
        if (!path.empty()) icon.LoadFile(path, wxBITMAP_TYPE_PNG);
    }
    if (icon.IsOk()) SetIcon(icon, "orvik");
    Bind(wxEVT_TASKBAR_LEFT_DOWN, [this](wxTaskBarIconEvent&) { RunCommand(kShow); });
    // Binds the id range 1 to 3; a command numbered outside it would not reach RunCommand.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { RunCommand(event.GetId()); }, kShow, kQuit);
}

OrvTrayIcon::~OrvTrayIcon() {
    RemoveIcon();
}

void OrvTrayIcon::RunCommand(int command) {
    switch (command) {
        case kShow:
            m_app.RaiseMainWindow();
            break;
        case kSettings:
            m_app.ShowSettings();
            break;
        case kQuit:
            m_app.Quit();
            break;
        default:
            break;
    }
}

// Builds a new menu for each request, because wxTaskBarIcon deletes the menu once it has been
// shown; a kept pointer would dangle.
wxMenu* OrvTrayIcon::CreatePopupMenu() {
    auto* menu = new wxMenu;
    menu->Append(kShow, Tr("Покажи"));
    menu->Append(kSettings, Tr("Настройки"));
    menu->AppendSeparator();
    menu->Append(kQuit, Tr("Изход"));
    return menu;
}

std::unique_ptr<OrvTrayIcon> CreateTrayIcon(Application& app, const Skin& skin) {
    return std::make_unique<OrvTrayIcon>(app, skin);
}
