// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "settings/settings.h"

namespace {

Hotkey Make(bool ctrl, bool alt, bool shift, int key) {
    Hotkey h;
    h.ctrl = ctrl;
    h.alt = alt;
    h.shift = shift;
    h.keyCode = key;
    return h;
}

const Hotkey kCleared;

TEST(Hotkey, ParseTable) {
    struct Case {
        const char* text;
        Hotkey expected;
    };
    const Case cases[] = {
        {"Ctrl + Alt + Z", Make(true, true, false, 'Z')},
        {"ctrl+alt+z", Make(true, true, false, 'Z')},
        {"  CTRL   ALT   z  ", Make(true, true, false, 'Z')},
        {"Ctrl + Shift + Q", Make(true, false, true, 'Q')},
        {"Shift + Alt + a", Make(false, true, true, 'A')},
        {"Ctrl + Alt + Shift + M", Make(true, true, true, 'M')},
        {"Ctrl + Z", kCleared},               // one modifier is not enough
        {"Ctrl + Alt + 5", kCleared},         // no letter key
        {"Ctrl + Alt + none + Z", kCleared},  // reading stops at "none"
        {"Ctrl + Alt + Z + none", Make(true, true, false, 'Z')},
        {"Ctrl + Alt + nonesuch + Z", kCleared},  // a prefix test: "nonesuch" is "none"
        {"Ctrl + Alt + A + B", Make(true, true, false, 'B')},         // a later letter wins
        {"control + alt + shift + K", Make(false, true, true, 'K')},  // "control" is nothing
        {"ctrlx + altgr + K", Make(true, true, false, 'K')},          // prefixes count
        {"Ctrl + Alt + ZZ", kCleared},                                // two letters are not a key
        {"Ctrl + Alt + Ж", kCleared},                                 // only a..z
        {"Ctrl + Alt + F1", kCleared},
        {" ", kCleared},
        {"", kCleared},
        {"++++", kCleared},
        {"Ctrl+Alt+", kCleared},
    };
    for (const Case& c : cases) {
        Hotkey h = Make(true, true, true, 'X');  // Parse must clear what was there
        h.Parse(wxString::FromUTF8(c.text));
        EXPECT_EQ(h, c.expected) << '"' << c.text << '"' << " gave " << h.Format();
    }
}

TEST(Hotkey, FormatTable) {
    struct Case {
        Hotkey hotkey;
        const char* text;
    };
    const Case cases[] = {
        {Make(true, true, false, 'Z'), "Ctrl + Alt + Z"},
        {Make(true, false, true, 'Q'), "Ctrl + Shift + Q"},
        {Make(true, true, true, 'A'), "Ctrl + Alt + Shift + A"},
        {kCleared, " "},
        // While keys are held the dialog shows modifiers with no valid key yet.
        {Make(true, true, false, 0), "Ctrl + Alt +  "},
        {Make(true, true, false, '5'), "Ctrl + Alt +  "},
        {Make(true, false, false, 'Z'), "Ctrl +  "},  // not valid: the key is not shown
    };
    for (const Case& c : cases) EXPECT_EQ(c.hotkey.Format(), c.text);
}

TEST(Hotkey, IsValidNeedsLetterAndTwoModifiers) {
    EXPECT_TRUE(Make(true, true, false, 'A').IsValid());
    EXPECT_TRUE(Make(false, true, true, 'Z').IsValid());
    EXPECT_FALSE(Make(true, false, false, 'A').IsValid());
    EXPECT_FALSE(Make(true, true, true, 'A' - 1).IsValid());
    EXPECT_FALSE(Make(true, true, true, 'Z' + 1).IsValid());
    EXPECT_FALSE(Make(true, true, true, 'a').IsValid());
    EXPECT_FALSE(kCleared.IsValid());
}

TEST(Hotkey, FormatThenParseRoundTrips) {
    for (int key = 'A'; key <= 'Z'; ++key) {
        for (int mods = 0; mods < 8; ++mods) {
            const Hotkey h = Make(mods & 1, mods & 2, mods & 4, key);
            Hotkey back;
            back.Parse(h.Format());
            EXPECT_EQ(back, h.IsValid() ? h : kCleared) << h.Format();
        }
    }
}

}  // namespace
