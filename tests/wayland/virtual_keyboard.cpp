// SPDX-License-Identifier: GPL-3.0-or-later
// A keyboard on the compositor's seat for the Wayland tests, so that they can press a real key
// binding of the compositor (zwp_virtual_keyboard_v1, which sway offers).
//
// usage: orvik-test-keyboard        (in the session: WAYLAND_DISPLAY set)
// Creates one keyboard with one full keymap (the "us" layout) and keeps it until its standard
// input ends: a keyboard that comes and goes, or changes its keymap with every key, leaves the
// clients' key handling behind. Prints "ready" once the compositor has the keymap, then reads
// commands, one a line, and answers each with "ok" once the compositor has taken it, or with
// "error: WHY":
//   press KEYS    KEYS as a binding writes it, e.g. Ctrl+Alt+z: the modifiers go down in order,
//                 the key is pressed and released, the modifiers come up in reverse order
//   down KEY / up KEY    one key, by its keysym name
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const {
        if (p) Free(p);
    }
};
using Display = std::unique_ptr<wl_display, Deleter<wl_display, wl_display_disconnect>>;
using XkbContext = std::unique_ptr<xkb_context, Deleter<xkb_context, xkb_context_unref>>;
using XkbKeymap = std::unique_ptr<xkb_keymap, Deleter<xkb_keymap, xkb_keymap_unref>>;
using XkbState = std::unique_ptr<xkb_state, Deleter<xkb_state, xkb_state_unref>>;

struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

std::uint32_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

class Keyboard {
  public:
    bool Open(std::string& why) {
        m_display.reset(wl_display_connect(nullptr));
        if (!m_display) return (why = "cannot connect to the Wayland display"), false;
        wl_registry* registry = wl_display_get_registry(m_display.get());
        wl_registry_add_listener(registry, &kRegistryListener, &m_globals);
        wl_display_roundtrip(m_display.get());
        wl_registry_destroy(registry);
        if (!m_globals.seat) return (why = "the compositor has no seat"), false;
        if (!m_globals.manager)
            return (why = "the compositor offers no zwp_virtual_keyboard_manager_v1"), false;

        m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
        xkb_rule_names names{"evdev", "pc105", "us", "", ""};
        if (m_context)
            m_keymap.reset(
                xkb_keymap_new_from_names(m_context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (!m_keymap) return (why = "cannot compile the keymap (xkb-data installed?)"), false;
        m_state.reset(xkb_state_new(m_keymap.get()));

        std::unique_ptr<char, Deleter<char, Free>> text(
            xkb_keymap_get_as_string(m_keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1));
        std::size_t size = std::strlen(text.get()) + 1;
        int fd = memfd_create("orvik-test-keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text.get(), size) != static_cast<ssize_t>(size)) {
            if (fd >= 0) close(fd);
            return (why = "cannot hand the keymap over"), false;
        }
        m_keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(m_globals.manager,
                                                                             m_globals.seat);
        zwp_virtual_keyboard_v1_keymap(m_keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       static_cast<std::uint32_t>(size));
        close(fd);
        return Sync(why);
    }

    // The evdev code of the key that gives keysym name on the first level of the layout.
    bool CodeFor(const std::string& name, std::uint32_t& code) const {
        std::string full = name;
        if (name == "Ctrl" || name == "Control") full = "Control_L";
        if (name == "Alt" || name == "Mod1") full = "Alt_L";
        if (name == "Shift") full = "Shift_L";
        if (name == "Super" || name == "Mod4" || name == "Logo") full = "Super_L";
        xkb_keysym_t sym = xkb_keysym_from_name(full.c_str(), XKB_KEYSYM_NO_FLAGS);
        if (sym == XKB_KEY_NoSymbol)
            sym = xkb_keysym_from_name(full.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
        if (sym == XKB_KEY_NoSymbol) return false;
        for (xkb_keycode_t key = xkb_keymap_min_keycode(m_keymap.get());
             key <= xkb_keymap_max_keycode(m_keymap.get()); ++key) {
            const xkb_keysym_t* syms = nullptr;
            int n = xkb_keymap_key_get_syms_by_level(m_keymap.get(), key, 0, 0, &syms);
            for (int i = 0; i < n; ++i) {
                if (syms[i] == sym || xkb_keysym_to_lower(syms[i]) == xkb_keysym_to_lower(sym)) {
                    code = key - 8;  // xkb numbers keys from 8 above the kernel's codes
                    return true;
                }
            }
        }
        return false;
    }

    // One key down or up, with the modifier state it leaves, as a real keyboard reports it.
    void Key(std::uint32_t code, bool down) {
        zwp_virtual_keyboard_v1_key(
            m_keyboard, NowMs(), code,
            down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        xkb_state_update_key(m_state.get(), code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(
            m_keyboard, xkb_state_serialize_mods(m_state.get(), XKB_STATE_MODS_DEPRESSED),
            xkb_state_serialize_mods(m_state.get(), XKB_STATE_MODS_LATCHED),
            xkb_state_serialize_mods(m_state.get(), XKB_STATE_MODS_LOCKED),
            xkb_state_serialize_layout(m_state.get(), XKB_STATE_LAYOUT_EFFECTIVE));
    }

    // Until the compositor has handled everything sent so far.
    bool Sync(std::string& why) {
        if (wl_display_roundtrip(m_display.get()) < 0)
            return (why = "the compositor closed the connection"), false;
        return true;
    }

  private:
    static void Free(char* p) { std::free(p); }

    Display m_display;
    Globals m_globals;
    XkbContext m_context;
    XkbKeymap m_keymap;
    XkbState m_state;
    zwp_virtual_keyboard_v1* m_keyboard = nullptr;
};

std::vector<std::string> Split(const std::string& keys) {
    std::vector<std::string> parts;
    std::stringstream in(keys);
    std::string part;
    while (std::getline(in, part, '+'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string Run(Keyboard& keyboard, const std::string& line) {
    std::istringstream in(line);
    std::string verb, keys;
    in >> verb >> keys;
    std::vector<std::uint32_t> codes;
    for (const std::string& name : Split(keys)) {
        std::uint32_t code = 0;
        if (!keyboard.CodeFor(name, code)) return "error: no key gives " + name;
        codes.push_back(code);
    }
    if (codes.empty()) return "error: no key given";
    if (verb == "press") {
        for (std::uint32_t code : codes) keyboard.Key(code, true);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code) keyboard.Key(*code, false);
    } else if ((verb == "down" || verb == "up") && codes.size() == 1) {
        keyboard.Key(codes[0], verb == "down");
    } else {
        return "error: unknown command: " + line;
    }
    std::string why;
    return keyboard.Sync(why) ? "ok" : "error: " + why;
}

}  // namespace

int main() {
    Keyboard keyboard;
    std::string why;
    if (!keyboard.Open(why)) {
        std::cout << "error: " << why << std::endl;
        return 1;
    }
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::string answer = Run(keyboard, line);
        std::cout << answer << std::endl;
        if (answer.rfind("error: the compositor", 0) == 0) return 1;
    }
    return 0;
}
