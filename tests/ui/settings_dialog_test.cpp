// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog with real key presses and clicks (XTest under Xvfb).
#include "ui/settings_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/translation.h>
#include <wx/uiaction.h>

#include "gui_test.h"
#include "language/translation.h"
#include "settings/settings.h"
#include "ui/hotkey_entry.h"

namespace {

// One key press or release; modifiers are keys of their own, as a user presses them.
struct KeyStep {
    bool down;
    int key;
    const char* text;  // the box's text after this step
};

// Sends just the half of the key press that the step names, so a modifier pressed in one step
// stays held until a later step releases it.
void PressKey(wxUIActionSimulator& sim, const KeyStep& step) {
    if (step.down) {
        sim.KeyDown(step.key);
    } else {
        sim.KeyUp(step.key);
    }
}

// Gives each test a new dialog that is loaded from a record, shown, and holding the keyboard focus
// in its hotkey box, so that simulated keys land there without further preparation.
class SettingsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog = new SettingsDialog(nullptr, wxID_ANY, "test");
        Settings settings;
        // The two switches get opposite values, so BuiltAsDescribed would notice if LoadFrom mixed
        // the two boxes up.
        settings.mouseGestures = false;
        settings.monitorClipboard = true;
        settings.hotkey.Parse("Ctrl + Shift + Q");
        dialog->LoadFrom(settings);
        dialog->Show();
        dialog->Raise();
        // Keys reach the window under the pointer when no window manager gives focus.
        wxUIActionSimulator().MouseMove(dialog->HotkeyBox()->GetScreenRect().GetPosition() +
                                        wxPoint(5, 5));
        dialog->HotkeyBox()->SetFocus();
        // Focus arrives through the event loop, so it has to be waited for. When it does not come,
        // this assertion ends SetUp and googletest skips the test body, while TearDown still runs.
        ASSERT_TRUE(PumpEventsUntil([&] { return dialog->HotkeyBox()->HasFocus(); }));
        // Lets events still queued from showing the dialog and moving the pointer be handled
        // before the test sends its first key.
        PumpEventsFor(100);
    }
    // Destroy rather than delete: wx removes a top-level window later, once events still pending
    // for it can no longer hit freed memory.
    void TearDown() override { dialog->Destroy(); }

    SettingsDialog* dialog = nullptr;
};

// Every text, the buttons' too, is in the program's language, whatever GTK's own stock labels
// would say.
TEST(SettingsDialogLanguage, EveryTextFollowsTheInterfaceLanguage) {
    struct LanguageCase {
        UiLanguage language;
        const char* ok;
        const char* cancel;
        const char* gestures;
    };
    const LanguageCase cases[] = {
        {UiLanguage::kBulgarian, "Добре", "Отказ", "Разпознавай жестове с мишката"},
        {UiLanguage::kEnglish, "OK", "Cancel", "Recognise mouse gestures"},
    };
    wxString build;
    // Without the variable the catalogues are looked for below the current directory.
    if (!wxGetEnv("ORVIK_BUILD_DIR", &build)) build = ".";
    for (const LanguageCase& c : cases) {
        // The language is set before the dialog is built, and the labels are then compared with no
        // further refresh in between.
        ASSERT_TRUE(SetUpTranslations(c.language, build + "/locale"));
        auto* dialog = new SettingsDialog(nullptr, wxID_ANY, "test");
        // Asserted, because the label checks below dereference what FindWindow returns.
        ASSERT_NE(dialog->FindWindow(wxID_OK), nullptr);
        ASSERT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
        // The table holds UTF-8 bytes. FromUTF8 decodes them the same way under every locale,
        // which the plain conversion from a char pointer does not.
        EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), wxString::FromUTF8(c.ok));
        EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), wxString::FromUTF8(c.cancel));
        EXPECT_EQ(dialog->MouseGesturesBox()->GetLabel(), wxString::FromUTF8(c.gestures));
        dialog->Destroy();
    }
    // Drops the translations object, so that the English of the last case cannot reach a later
    // test such as BuiltAsDescribed, which expects Bulgarian labels.
    wxTranslations::Set(nullptr);
}

TEST_F(SettingsDialogTest, BuiltAsDescribed) {
    EXPECT_EQ(dialog->MouseGesturesBox()->GetLabel(),
              wxString::FromUTF8("Разпознавай жестове с мишката"));
    EXPECT_EQ(dialog->MonitorClipboardBox()->GetLabel(),
              wxString::FromUTF8("Следи буфера за обмен и превеждай копираното"));
    EXPECT_TRUE(dialog->HotkeyBox()->HasFlag(wxTE_READONLY));
    // LoadFrom shows the record's values.
    EXPECT_FALSE(dialog->MouseGesturesBox()->GetValue());
    EXPECT_TRUE(dialog->MonitorClipboardBox()->GetValue());
    EXPECT_EQ(dialog->HotkeyBox()->GetValue(), "Ctrl + Shift + Q");
    // The caret must stand behind the last character, which for "Ctrl + Shift + Q" is position 16.
    EXPECT_EQ(dialog->HotkeyBox()->GetInsertionPoint(), dialog->HotkeyBox()->GetLastPosition());
    // The label stands above the box, and the box is as wide as its row.
    EXPECT_LT(dialog->MouseGesturesBox()->GetPosition().y,
              dialog->MonitorClipboardBox()->GetPosition().y);
    // GetPosition counts from the parent window, which serves for controls within one group. The
    // checks across groups below compare screen positions instead.
    EXPECT_LT(dialog->MonitorClipboardBox()->GetPosition().y, dialog->HotkeyBox()->GetPosition().y);
    // The general switches come below the activation group, off unless the record says so.
    EXPECT_LT(dialog->HotkeyBox()->GetScreenPosition().y,
              dialog->StartWithSessionBox()->GetScreenPosition().y);
    EXPECT_LT(dialog->StartWithSessionBox()->GetScreenPosition().y,
              dialog->OnlineServiceBox()->GetScreenPosition().y);
    EXPECT_FALSE(dialog->StartWithSessionBox()->GetValue());
    EXPECT_FALSE(dialog->OnlineServiceBox()->GetValue());
    EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
    ASSERT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), wxString::FromUTF8("Отказ"));
}

// Tries all three modifiers with each letter from A to Z, since letters differ in width in a
// proportional font and the widest one decides whether the box is large enough.
TEST_F(SettingsDialogTest, ShortcutBoxShowsEveryCombinationWhole) {
    HotkeyEntry* box = dialog->HotkeyBox();
    Hotkey key;
    key.ctrl = key.alt = key.shift = true;
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        key.keyCode = letter;
        box->SetHotkey(key);
        const wxString text = box->GetValue();
        // Pins the text to the full form, such as "Ctrl + Alt + Shift + M", because measuring a
        // shortened text would prove nothing about the width.
        ASSERT_EQ(text, key.Format());
        // The toolkit's own answer to how wide a box must be to show this text unscrolled.
        const wxSize needed = box->GetSizeFromTextSize(box->GetTextExtent(text).x);
        // Wide enough is half of the rule. The next check is the other half: the box may not gain
        // its width by running past the dialog's right edge.
        EXPECT_GE(box->GetSize().x, needed.x) << text;
        EXPECT_LE(box->GetScreenRect().GetRight(), dialog->GetScreenRect().GetRight()) << text;
    }
}

// Works out the expected corner from the parent's rectangle or, without a parent, from the
// display's. The pointer is moved first, but its place does not enter into the expected position.
TEST_F(SettingsDialogTest, CentredOverTheWindowOrTheDisplayWithoutWindowManager) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    struct Case {
        const char* name;
        wxRect parent;  // empty: no window shown
        wxPoint pointer;
    };
    const Case cases[] = {
        {"over a window", {500, 300, 420, 560}, {10, 10}},
        {"over a window at the screen's corner: kept on screen", {0, 0, 80, 60}, {10, 10}},
        {"no window: the middle of the display", {}, {700, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxFrame* parent = nullptr;
        if (!c.parent.IsEmpty()) {
            // Without a border the frame's screen rectangle can match the requested one exactly,
            // which the wait below relies on.
            parent = new wxFrame(nullptr, wxID_ANY, "parent", c.parent.GetPosition(),
                                 c.parent.GetSize(), wxBORDER_NONE);
            parent->Show();
            // The X server moves and sizes the frame in its own time, and the expected position is
            // reckoned from this rectangle, so it must be reached before the dialog is centred.
            ASSERT_TRUE(PumpEventsUntil([&] { return parent->GetScreenRect() == c.parent; }));
        }
        wxUIActionSimulator().MouseMove(c.pointer);
        PumpEventsFor(50);
        // A null parent stands for the case with no window, where the display is the area to
        // centre in.
        dialog->CentreOver(parent);
        const wxSize size = dialog->GetSize();
        const wxRect over = c.parent.IsEmpty() ? screen : c.parent;
        // Half the difference in size is added to the area's corner. A dialog 300 wide over the 80
        // wide parent at x 0 would come to (80 - 300) / 2 = -110, which the next lines raise to 0.
        wxPoint expected = over.GetPosition() + (over.GetSize() - size) / 2;
        expected.x = std::max(expected.x, 0);
        expected.y = std::max(expected.y, 0);
        EXPECT_TRUE(PumpEventsUntil([&] { return dialog->GetScreenPosition() == expected; }, 2000))
            << dialog->GetScreenPosition().x << "," << dialog->GetScreenPosition().y
            << " instead of " << expected.x << "," << expected.y;
        if (parent) parent->Destroy();
        PumpEventsFor(50);
    }
}

TEST_F(SettingsDialogTest, SkinListShowsTheRecordsChoice) {
    // The empty name comes first and again last, so going back to it from another choice is
    // checked as well. The same dialog is loaded each time, so its list carries over from one
    // round to the next.
    for (const char* skin : {"", "default", "dark", "mine", ""}) {
        Settings settings;
        settings.skin = skin;
        dialog->LoadFrom(settings);
        EXPECT_EQ(dialog->ChosenSkin(), skin);
    }
    // Following the desktop, light, dark, and the user's own skin once it was shown.
    EXPECT_EQ(dialog->SkinChoice()->GetCount(), 4u);
    // The last record loaded chose the empty name, yet "mine" keeps its entry at index 3, behind
    // the three others.
    EXPECT_EQ(dialog->SkinChoice()->GetString(3), "mine");
}

// Plays each sequence on the same dialog. Each key pressed in a case is also released in it, which
// a new case must keep to, or the next one would start with a key held down.
TEST_F(SettingsDialogTest, KeySequences) {
    struct Case {
        const char* name;
        std::vector<KeyStep> steps;
    };
    // A text ending in two spaces is the separator's space followed by a blank key, as in "Ctrl +
    // Alt +  " while no letter is chosen. A cleared box holds the blank key alone, a single space,
    // and not an empty string.
    const Case cases[] = {
        {"a letter alone becomes Ctrl+Alt+letter and stays",
         {{true, 'Z', "Ctrl + Alt + Z"}, {false, 'Z', "Ctrl + Alt + Z"}}},
        {"Shift and a letter become Ctrl+Shift+letter",
         {{true, WXK_SHIFT, "Ctrl + Shift +  "},
          {true, 'Q', "Ctrl + Shift + Q"},
          {false, 'Q', "Ctrl + Shift + Q"},
          {false, WXK_SHIFT, "Ctrl + Shift + Q"}}},
        {"Ctrl alone shows a blank key and clears on release",
         {{true, WXK_CONTROL, "Ctrl + Alt +  "}, {false, WXK_CONTROL, " "}}},
        {"Ctrl+Alt and a digit clear on release",
         {{true, WXK_CONTROL, "Ctrl + Alt +  "},
          {true, WXK_ALT, "Ctrl + Alt +  "},
          {true, '5', "Ctrl + Alt +  "},
          {false, '5', " "},
          {false, WXK_ALT, " "},
          {false, WXK_CONTROL, " "}}},
        {"Ctrl+Alt+Shift and a letter keep all three",
         {{true, WXK_CONTROL, "Ctrl + Alt +  "},
          {true, WXK_ALT, "Ctrl + Alt +  "},
          {true, WXK_SHIFT, "Ctrl + Alt + Shift +  "},
          {true, 'M', "Ctrl + Alt + Shift + M"},
          {false, 'M', "Ctrl + Alt + Shift + M"},
          {false, WXK_SHIFT, "Ctrl + Alt + Shift + M"},
          {false, WXK_ALT, "Ctrl + Alt + Shift + M"},
          {false, WXK_CONTROL, "Ctrl + Alt + Shift + M"}}},
        {"Backspace clears",
         {{true, 'K', "Ctrl + Alt + K"},
          {false, 'K', "Ctrl + Alt + K"},
          {true, WXK_BACK, " "},
          {false, WXK_BACK, " "}}},
    };
    wxUIActionSimulator sim;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hotkey chosen;
        // No step expects this combination, so the first step of each case has to change the box
        // to pass.
        chosen.Parse("Ctrl + Alt + A");
        dialog->HotkeyBox()->SetHotkey(chosen);
        for (const KeyStep& step : c.steps) {
            PressKey(sim, step);
            const wxString expected = step.text;
            const bool reached =
                PumpEventsUntil([&] { return dialog->HotkeyBox()->GetValue() == expected; }, 1500);
            // Expected, not asserted: leaving the loop here would skip the releases that follow
            // and leave keys held down.
            EXPECT_TRUE(reached) << (step.down ? "down " : "up ") << step.key << ": \""
                                 << dialog->HotkeyBox()->GetValue() << "\" instead of \""
                                 << expected << '"';
            // Where a step should leave the text as it was, the wait above ends at once, perhaps
            // before the key was handled. Pumping a little longer and looking again catches a
            // change that comes late.
            PumpEventsFor(30);
            EXPECT_EQ(dialog->HotkeyBox()->GetValue(), expected) << "changed again";
        }
    }
}

}  // namespace
