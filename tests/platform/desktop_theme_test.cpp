// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the desktop's theme is dark: the rule, and the toolkit's settings read for real.
#include "platform/desktop_theme.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include "skin/skin.h"

namespace {

TEST(DesktopTheme, DarkByTheVariableTheSettingOrTheName) {
    const struct {
        const char* variable;
        const char* theme;
        bool preferDark;
        bool dark;
    } cases[] = {
        {"", "Adwaita", false, false},
        {"", "Adwaita", true, true},
        {"", "Adwaita-dark", false, true},
        {"", "Yaru-DARK", false, true},
        {"Adwaita:dark", "Adwaita", false, true},
        // The variable overrides what the settings say.
        {"Adwaita", "Adwaita-dark", true, false},
        {"HighContrast", "Adwaita", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDarkTheme(c.variable, c.theme, c.preferDark), c.dark)
            << c.variable << " / " << c.theme << " / " << c.preferDark;
}

TEST(DesktopTheme, TheSkinFollowsUnlessOneIsChosen) {
    EXPECT_EQ(SkinToUse("", true), kDarkSkinName);
    EXPECT_EQ(SkinToUse("", false), kDefaultSkinName);
    EXPECT_EQ(SkinToUse("default", true), "default");
    EXPECT_EQ(SkinToUse("mine", false), "mine");
}

// The process's own toolkit settings and variable, as the program reads them at start-up.
TEST(DesktopTheme, ReadFromTheToolkit) {
    GtkSettings* settings = gtk_settings_get_default();
    ASSERT_NE(settings, nullptr);
    g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, "gtk-theme-name", "Adwaita",
                 nullptr);
    unsetenv("GTK_THEME");
    EXPECT_FALSE(DesktopThemeIsDark());
    setenv("GTK_THEME", "Adwaita:dark", 1);
    EXPECT_TRUE(DesktopThemeIsDark());
    unsetenv("GTK_THEME");
    g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
    EXPECT_TRUE(DesktopThemeIsDark());
    g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
}

}  // namespace
