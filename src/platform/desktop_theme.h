// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the desktop's GTK theme is a dark one, for the skin that follows it.
#pragma once

#include <string>

// The rule itself: the theme named by the GTK_THEME variable decides when it is set (its variant
// is written "Name:dark"); else the desktop's choice of dark variants or a theme whose name says
// "dark". Names compare without regard to case.
bool IsDarkTheme(const std::string& gtkThemeVariable, const std::string& themeName,
                 bool preferDark);

// The same for this process: GTK_THEME and the toolkit's settings ("gtk-theme-name",
// "gtk-application-prefer-dark-theme"). Call on the GUI thread after wxWidgets has started.
bool DesktopThemeIsDark();
