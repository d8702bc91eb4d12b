// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal_programs.h"

#include <algorithm>
#include <cctype>

namespace {

// As the terminals name themselves in their class hints, lowered. Some name the class after the
// desktop's application id ("org.wezfurlong.wezterm", "com.mitchellh.ghostty"), so those are
// matched by their last part as well.
const char* const kTerminals[] = {
    "xterm",
    "uxterm",
    "urxvt",
    "rxvt",
    "urxvtd",
    "gnome-terminal",
    "gnome-terminal-server",
    "konsole",
    "xfce4-terminal",
    "qterminal",
    "lxterminal",
    "terminator",
    "tilix",
    "alacritty",
    "kitty",
    "st",
    "st-256color",
    "mate-terminal",
    "sakura",
    "terminology",
    "wezterm",
    "foot",
    "footclient",
    "ghostty",
    "guake",
    "tilda",
    "yakuake",
    "cool-retro-term",
    "deepin-terminal",
    "eterm",
    "aterm",
    "mlterm",
    "roxterm",
    "kgx",
    "ptyxis",
    "contour",
    "xiterm",
    "pantheon-terminal",
    "blackbox",
};

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool NamesTerminal(const std::string& name) {
    if (name.empty()) return false;
    const std::string lowered = Lowered(name);
    const size_t dot = lowered.rfind('.');
    const std::string last = dot == std::string::npos ? lowered : lowered.substr(dot + 1);
    for (const char* terminal : kTerminals)
        if (lowered == terminal || last == terminal) return true;
    return false;
}

}  // namespace

bool IsTerminalClass(const std::string& instanceName, const std::string& className) {
    return NamesTerminal(instanceName) || NamesTerminal(className);
}
