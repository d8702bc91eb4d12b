// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/wayland/data_control.h"
#include "platform/wayland/wayland_platform.h"
#include "platform/x11/x11_platform.h"
#include "platform/x11/x_handles.h"

namespace {

std::mutex g_platformMutex;
// Lives as long as the process: its event filter and key grabs belong to the toolkit's
// connection, which outlives every static destructor's chance to tidy them safely.
X11Platform* g_x11 = nullptr;
Platform* g_platform = nullptr;

bool OnWaylandDesktop() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name && *name && DataControl::CompositorReachable();
}

}  // namespace

Platform& GetPlatform() {
    {
        std::lock_guard<std::mutex> lock(g_platformMutex);
        if (g_platform) return *g_platform;
    }
    // The X11 one alone is the process's X11 platform, which GetX11Platform hands out too.
    Platform* platform = nullptr;
    if (OnWaylandDesktop()) {
        platform = new WaylandPlatform(DataControl::Connect());
    } else {
        platform = &GetX11Platform();
    }
    std::lock_guard<std::mutex> lock(g_platformMutex);
    if (!g_platform) g_platform = platform;
    return *g_platform;
}

Platform::SelectionRead Platform::ReadUserSelection(std::string& utf8, std::size_t maxBytes) {
    return ReadFocusedSelection(utf8, maxBytes) ? SelectionRead::Read : SelectionRead::Nothing;
}

Platform& GetX11Platform() {
    std::lock_guard<std::mutex> lock(g_platformMutex);
    if (!g_x11) g_x11 = new X11Platform();
    return *g_x11;
}

std::unique_ptr<Platform> CreateX11Platform() {
    return std::make_unique<X11Platform>();
}

void KeepTextBoxesOffTheSelection() {
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_set(settings, "gtk-entry-select-on-focus", FALSE, nullptr);
}

bool CheckDisplayAvailable() {
    // Global keys, clipboard events and the message window exist only on X11; under Wayland the
    // program runs through XWayland.
    gdk_set_allowed_backends("x11");
    DisplayPtr display = OpenPrivateDisplay();
    if (display) return true;
    ReportNoDisplay("orvik");
    return false;
}
