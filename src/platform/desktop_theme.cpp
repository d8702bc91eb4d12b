// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_theme.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Judges a GTK theme dark by finding "dark" in its lower-cased name. DesktopThemeIsDark collects
// the environment variable and the toolkit's settings; IsDarkTheme weighs them without touching
// the toolkit.
bool SaysDark(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("dark") != std::string::npos;
}

}  // namespace

bool IsDarkTheme(const std::string& gtkThemeVariable, const std::string& themeName,
                 bool preferDark) {
    // A variable naming a light theme wins even over preferDark; an empty one counts as unset.
    if (!gtkThemeVariable.empty()) return SaysDark(gtkThemeVariable);
    return preferDark || SaysDark(themeName);
}

bool DesktopThemeIsDark() {
    const char* variable = std::getenv("GTK_THEME");
    std::string themeName;
    gboolean preferDark = FALSE;
    if (GtkSettings* settings = gtk_settings_get_default()) {
        gchar* name = nullptr;
        g_object_get(settings, "gtk-theme-name", &name, "gtk-application-prefer-dark-theme",
                     &preferDark, nullptr);
        if (name) themeName = name;
        // g_object_get returned a copy of the string, which must be freed here.
        g_free(name);
    }
    return IsDarkTheme(variable ? variable : "", themeName, preferDark);
}
