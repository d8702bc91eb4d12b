// SPDX-License-Identifier: GPL-3.0-or-later
// Terminals told apart from other programs by the class hints their windows carry.
#include "platform/terminal_programs.h"

#include <gtest/gtest.h>

TEST(TerminalPrograms, KnownTerminalsByEitherPartOfTheirClassHint) {
    struct Case {
        const char* instance;
        const char* className;
        bool terminal;
    };
    const Case cases[] = {
        {"xterm", "XTerm", true},
        {"urxvt", "URxvt", true},
        {"gnome-terminal-server", "Gnome-terminal", true},
        {"konsole", "konsole", true},
        {"qterminal", "qterminal", true},
        {"xfce4-terminal", "Xfce4-terminal", true},
        {"Alacritty", "Alacritty", true},
        {"kitty", "kitty", true},
        {"st-256color", "st-256color", true},
        {"org.wezfurlong.wezterm", "org.wezfurlong.wezterm", true},
        // Only the class names a terminal (a renamed instance).
        {"scratchpad", "XTerm", true},
        // Programs that are not terminals, however close their names.
        {"mousepad", "Mousepad", false},
        {"Navigator", "firefox-esr", false},
        {"zenity", "Zenity", false},
        {"stalonetray", "stalonetray", false},
        {"xterminal-notes", "Notes", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.instance) + " / " + c.className);
        EXPECT_EQ(IsTerminalClass(c.instance, c.className), c.terminal);
    }
}
