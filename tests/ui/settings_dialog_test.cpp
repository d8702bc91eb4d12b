// The settings dialog with real key presses and clicks (XTest under Xvfb).
#include "ui/settings_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "gui_test.h"
#include "settings/settings.h"
#include "ui/hotkey_entry.h"

namespace {

// One key press or release; modifiers are keys of their own, as a user presses them.
struct KeyStep {
    bool down;
    int key;
    const char* text;  // the box's text after this step
};

void PressKey(wxUIActionSimulator& sim, const KeyStep& step) {
    if (step.down) {
        sim.KeyDown(step.key);
    } else {
        sim.KeyUp(step.key);
    }
}

class SettingsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog = new SettingsDialog(nullptr, wxID_ANY, "test");
        Settings settings;
        settings.mouseGestures = false;
        settings.monitorClipboard = true;
        settings.hotkey.Parse("Ctrl + Shift + Q");
        dialog->LoadFrom(settings);
        dialog->Show();
        dialog->Raise();
        // Keys reach the window under the pointer when no window manager gives focus.
        wxUIActionSimulator().MouseMove(dialog->hotkeyEntry->GetScreenRect().GetPosition() +
                                        wxPoint(5, 5));
        dialog->hotkeyEntry->SetFocus();
        ASSERT_TRUE(PumpEventsUntil([&] { return dialog->hotkeyEntry->HasFocus(); }));
        PumpEventsFor(100);
    }
    void TearDown() override { dialog->Destroy(); }

    SettingsDialog* dialog = nullptr;
};

TEST_F(SettingsDialogTest, BuiltAsDescribed) {
    EXPECT_EQ(dialog->mouseGesturesBox->GetLabel(),
              wxString::FromUTF8("Разпознавай жестове с мишката"));
    EXPECT_EQ(dialog->monitorClipboardBox->GetLabel(),
              wxString::FromUTF8("Следи и превеждай clipboard-a"));
    EXPECT_TRUE(dialog->hotkeyEntry->HasFlag(wxTE_READONLY));
    // LoadFrom shows the record's values.
    EXPECT_FALSE(dialog->mouseGesturesBox->GetValue());
    EXPECT_TRUE(dialog->monitorClipboardBox->GetValue());
    EXPECT_EQ(dialog->hotkeyEntry->GetValue(), "Ctrl + Shift + Q");
    EXPECT_EQ(dialog->hotkeyEntry->GetInsertionPoint(), dialog->hotkeyEntry->GetLastPosition());
    // The label stands above the box, and the box is as wide as its row.
    EXPECT_LT(dialog->mouseGesturesBox->GetPosition().y,
              dialog->monitorClipboardBox->GetPosition().y);
    EXPECT_LT(dialog->monitorClipboardBox->GetPosition().y, dialog->hotkeyEntry->GetPosition().y);
    // The general switches come below the activation group, off unless the record says so.
    EXPECT_LT(dialog->hotkeyEntry->GetScreenPosition().y,
              dialog->startWithSessionBox->GetScreenPosition().y);
    EXPECT_LT(dialog->startWithSessionBox->GetScreenPosition().y,
              dialog->onlineServiceBox->GetScreenPosition().y);
    EXPECT_FALSE(dialog->startWithSessionBox->GetValue());
    EXPECT_FALSE(dialog->onlineServiceBox->GetValue());
    EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
    ASSERT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), wxString::FromUTF8("Отказ"));
}

TEST_F(SettingsDialogTest, ShortcutBoxShowsEveryCombinationWhole) {
    HotkeyEntry* box = dialog->hotkeyEntry;
    Hotkey key;
    key.ctrl = key.alt = key.shift = true;
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        key.keyCode = letter;
        box->hotkey = key;
        box->UpdateText();
        const wxString text = box->GetValue();
        ASSERT_EQ(text, key.Format());
        // The toolkit's own answer to how wide a box must be to show this text unscrolled.
        const wxSize needed = box->GetSizeFromTextSize(box->GetTextExtent(text).x);
        EXPECT_GE(box->GetSize().x, needed.x) << text;
        EXPECT_LE(box->GetScreenRect().GetRight(), dialog->GetScreenRect().GetRight()) << text;
    }
}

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
            parent = new wxFrame(nullptr, wxID_ANY, "parent", c.parent.GetPosition(),
                                 c.parent.GetSize(), wxBORDER_NONE);
            parent->Show();
            ASSERT_TRUE(PumpEventsUntil([&] { return parent->GetScreenRect() == c.parent; }));
        }
        wxUIActionSimulator().MouseMove(c.pointer);
        PumpEventsFor(50);
        dialog->CentreOver(parent);
        const wxSize size = dialog->GetSize();
        const wxRect over = c.parent.IsEmpty() ? screen : c.parent;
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
    for (const char* skin : {"", "default", "dark", "mine", ""}) {
        Settings settings;
        settings.skin = skin;
        dialog->LoadFrom(settings);
        EXPECT_EQ(dialog->ChosenSkin(), skin);
    }
    // Following the desktop, light, dark, and the user's own skin once it was shown.
    EXPECT_EQ(dialog->skinChoice->GetCount(), 4u);
    EXPECT_EQ(dialog->skinChoice->GetString(3), "mine");
}

TEST_F(SettingsDialogTest, KeySequences) {
    struct Case {
        const char* name;
        std::vector<KeyStep> steps;
    };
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
        dialog->hotkeyEntry->hotkey.Parse("Ctrl + Alt + A");
        dialog->hotkeyEntry->UpdateText();
        for (const KeyStep& step : c.steps) {
            PressKey(sim, step);
            const wxString expected = step.text;
            const bool reached =
                PumpEventsUntil([&] { return dialog->hotkeyEntry->GetValue() == expected; }, 1500);
            EXPECT_TRUE(reached) << (step.down ? "down " : "up ") << step.key << ": \""
                                 << dialog->hotkeyEntry->GetValue() << "\" instead of \""
                                 << expected << '"';
            PumpEventsFor(30);
            EXPECT_EQ(dialog->hotkeyEntry->GetValue(), expected) << "changed again";
        }
    }
}

}  // namespace
