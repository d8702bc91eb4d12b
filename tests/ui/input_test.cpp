// SPDX-License-Identifier: GPL-3.0-or-later
// The word box and its suggestion popup under Xvfb, driven by real keys and mouse moves, in a
// frame whose translations come back to it through ShowWord, as the application sends them.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/uiaction.h>

#include <memory>

#include "display_fixture.h"
#include "fake_application.h"
#include "gui_test.h"
#include "ui/orv_display.h"
#include "ui/orv_frame.h"
#include "ui/orv_input.h"
#include "ui/orv_input_list.h"
#include "ui/orv_input_list_popup.h"
#include "ui_fixture.h"

namespace {

const char* const FirstTen[] = {"apart", "ape",     "apex",   "apiary", "apology",
                                "app",   "apparel", "appeal", "appear", "apple"};

class InputTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dictionary = new FixtureDictionary("display_words");
        skin = new FixtureSkin(
            std::vector<std::pair<wxString, wxString>>{{"welcome.htm", "<p>welcome</p>"}});
    }
    static void TearDownTestSuite() {
        delete skin;
        delete dictionary;
    }

    void SetUp() override {
        frame = CreateHostFrame(nullptr, wxSize(420, 300), TestFrameContext(app));
        app.show = [this](const wxString& word) { frame->ShowWord(word); };
        input = new OrvInput(frame->View(), 0, 150);
        input->Move(10, 10);
        display = new OrvDisplay(frame->View());
        display->SetSize(0, 60, 400, 200);
        PumpEventsFor(50);
        FocusBox();
    }
    void TearDown() override {
        frame->Destroy();
        PumpEventsFor(30);
    }

    // Without a window manager the keyboard follows the pointer until a window is given the
    // focus: the frame takes it, as a window manager would give it, and keeps it when the
    // pointer moves on to the popup.
    void FocusBox() {
        sim.MouseMove(input->GetScreenRect().GetLeftTop() + wxPoint(5, 5));
        PumpEventsFor(30);
        frame->Raise();
        input->SetFocus();
        ASSERT_TRUE(PumpEventsUntil([&] { return wxWindow::FindFocus() == input; }));
        PumpEventsFor(30);
    }
    void Type(const char* text) {
        sim.Text(text);
        PumpEventsFor(100);
    }
    void Press(int key, int modifiers = wxMOD_NONE) {
        sim.Char(key, modifiers);
        PumpEventsFor(60);
    }
    OrvInputListPopup* Popup() const { return input->GetPopup(); }
    std::vector<wxString> Items() const {
        std::vector<wxString> items;
        if (Popup())
            for (const wxString& item : Popup()->GetItems()) items.push_back(item);
        return items;
    }
    std::vector<wxString> History() const {
        std::vector<wxString> entries;
        for (size_t i = 0; i < display->History().Count(); ++i)
            entries.push_back(display->History().At(i));
        return entries;
    }

    static FixtureDictionary* dictionary;
    static FixtureSkin* skin;
    FakeApplication app;
    wxUIActionSimulator sim;
    OrvFrame* frame = nullptr;
    OrvInput* input = nullptr;
    OrvDisplay* display = nullptr;
};

FixtureDictionary* InputTest::dictionary = nullptr;
FixtureSkin* InputTest::skin = nullptr;

TEST_F(InputTest, RegistersWithTheFrame) {
    EXPECT_EQ(frame->Input(), input);
    EXPECT_EQ(input->GetName(), "text");
    EXPECT_EQ(input->GetSize().x, 150);
    EXPECT_TRUE(input->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_FALSE(input->IsPopupShown());
}

TEST_F(InputTest, TypingOpensLowerCasedSuggestionsUnderTheBox) {
    Type("ap");
    ASSERT_TRUE(input->IsPopupShown());
    EXPECT_EQ(Items(), std::vector<wxString>(std::begin(FirstTen), std::end(FirstTen)));
    EXPECT_EQ(Popup()->GetSelection(), -1);
    EXPECT_EQ(Popup()->GetList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(input->GetValue(), "ap");

    // Directly under the box, as wide as the box, tall enough for every headword.
    const wxRect box = input->GetScreenRect();
    const wxRect popup = Popup()->GetScreenRect();
    EXPECT_EQ(popup.x, input->ClientToScreen(wxPoint(0, 0)).x);
    EXPECT_EQ(popup.y, input->ClientToScreen(wxPoint(0, 0)).y + box.height + 1);
    EXPECT_EQ(popup.width, box.width);
    EXPECT_GE(Popup()->GetList()->GetClientSize().y, Popup()->GetList()->TotalHeight());
    EXPECT_TRUE(Popup()->IsShown());
    // A line of its own frames the list: the bottom edge is not of the list's colour, while the
    // room just inside it is.
    PumpEventsFor(100);
    const wxImage screen = GrabScreen();
    const int x = popup.x + popup.width / 2;
    const auto colourAt = [&](int y) {
        return wxColour(screen.GetRed(x, y), screen.GetGreen(x, y), screen.GetBlue(x, y));
    };
    const wxColour listColour = Popup()->GetList()->GetBackgroundColour();
    EXPECT_EQ(colourAt(popup.GetBottom() - 1), listColour);
    EXPECT_NE(colourAt(popup.GetBottom()), listColour);
    EXPECT_NE(colourAt(popup.GetBottom()), colourAt(popup.GetBottom() + 2));
    // The popup never takes the focus.
    EXPECT_EQ(wxWindow::FindFocus(), input);

    Type("r");
    EXPECT_EQ(Items(), std::vector<wxString>{"apricot"});
}

TEST_F(InputTest, KeysMoveThroughTheList) {
    struct Case {
        const char* name;
        const char* typed;
        std::vector<int> keys;
        bool shown;
        int selection;
        const char* text;
    } cases[] = {
        {"Down highlights the first", "ap", {WXK_DOWN}, true, 0, "apart"},
        {"Down again the next", "ap", {WXK_DOWN, WXK_DOWN}, true, 1, "ape"},
        {"Tab like Down", "ap", {WXK_TAB, WXK_TAB, WXK_TAB}, true, 2, "apex"},
        {"Down stops at the last", "ap", std::vector<int>(11, WXK_DOWN), true, 9, "apple"},
        {"Up moves back", "ap", {WXK_DOWN, WXK_DOWN, WXK_UP}, true, 0, "apart"},
        {"Up on the first closes", "ap", {WXK_DOWN, WXK_UP}, false, -1, "apart"},
        {"Up with nothing highlighted closes", "ap", {WXK_UP}, false, -1, "ap"},
        {"Escape closes, text stays", "ap", {WXK_DOWN, WXK_ESCAPE}, false, -1, "apart"},
        {"Down without popup reopens", "ap", {WXK_ESCAPE, WXK_DOWN}, true, -1, "ap"},
        {"no headword starts so", "apz", {}, false, -1, "apz"},
        {"deleting the last letter closes", "a", {WXK_BACK}, false, -1, ""},
        {"a shorter text lists again", "apr", {WXK_BACK}, true, -1, "ap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->ShowText("");
        PumpEventsFor(30);
        Type(c.typed);
        for (int key : c.keys) Press(key);
        EXPECT_EQ(input->IsPopupShown(), c.shown);
        if (c.shown && Popup()) {
            EXPECT_EQ(Popup()->GetSelection(), c.selection);
            EXPECT_TRUE(Popup()->IsShown());
        }
        EXPECT_EQ(input->GetValue(), c.text);
        EXPECT_EQ(wxWindow::FindFocus(), input);
    }
}

TEST_F(InputTest, KeysWithoutPopupDoNothing) {
    Type("apz");
    ASSERT_FALSE(input->IsPopupShown());
    // (Escape without suggestions puts the window away: see WindowKeys.)
    for (int key : {WXK_TAB, WXK_UP}) {
        Press(key);
        EXPECT_FALSE(input->IsPopupShown());
        EXPECT_EQ(input->GetValue(), "apz");
        // Tab does not move the focus on.
        EXPECT_EQ(wxWindow::FindFocus(), input);
    }
}

TEST_F(InputTest, EnterOnEmptyBoxDoesNothing) {
    input->ShowText("");
    PumpEventsFor(30);
    Press(WXK_RETURN);
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(display->CurrentPageSource(), "");
}

TEST_F(InputTest, EnterTranslatesTheTrimmedWordAndTypingStartsANewOne) {
    Type("  apple");
    Press(WXK_RETURN);
    PumpEventsFor(50);
    EXPECT_EQ(input->GetValue(), "apple");
    // Not selected: that would take PRIMARY from the user.
    EXPECT_EQ(input->GetStringSelection(), "");
    EXPECT_FALSE(input->IsPopupShown());
    EXPECT_EQ(History(), std::vector<wxString>{"apple"});
    EXPECT_TRUE(display->CurrentPageSource().Contains("<b>apple</b>"));
    // Typing replaces the word all the same.
    Type("on");
    EXPECT_EQ(input->GetValue(), "on");
    EXPECT_EQ(Items(), std::vector<wxString>{"one"});
}

// A word the program shows is not selected, yet behaves as if it were for the first key; once
// the user has moved into it, keys edit it as usual.
TEST_F(InputTest, TypingReplacesAShownWordUnlessTheUserMovedIntoIt) {
    struct Case {
        const char* name;
        bool click;   // the user clicks into the word first
        int moveKey;  // or presses this key first (0: none)
        int key;      // then presses this key (0: types "x")
        const char* expected;
    };
    const Case cases[] = {
        {"typing", false, 0, 0, "x"},
        {"backspace", false, 0, WXK_BACK, ""},
        {"click, then typing", true, 0, 0, "applex"},
        {"Home, then typing", false, WXK_HOME, 0, "xapple"},
        {"Left, then backspace", false, WXK_LEFT, WXK_BACK, "appe"},
        {"paste", false, 0, 'V', "pie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->ShowWord("apple");
        PumpEventsFor(50);
        if (c.click) {
            sim.MouseMove(input->GetScreenRect().GetRight() - 5, input->GetScreenRect().y + 8);
            sim.MouseClick();
            PumpEventsFor(60);
        }
        if (c.moveKey) Press(c.moveKey);
        if (c.key == 'V') {
            ASSERT_TRUE(wxTheClipboard->Open());
            wxTheClipboard->SetData(new wxTextDataObject("pie"));
            wxTheClipboard->Close();
            Press('V', wxMOD_CONTROL);
        } else if (c.key) {
            Press(c.key);
        } else {
            Type("x");
        }
        EXPECT_EQ(input->GetValue(), c.expected);
        EXPECT_EQ(input->GetStringSelection(), "");
    }
}

TEST_F(InputTest, TextSetByTheProgramOpensNoPopup) {
    frame->ShowWord("apple");
    PumpEventsFor(50);
    EXPECT_FALSE(input->IsPopupShown());
    EXPECT_EQ(input->GetValue(), "apple");
    // The same text again still raises the one notification that is ignored.
    frame->ShowWord("apple");
    PumpEventsFor(50);
    EXPECT_FALSE(input->IsPopupShown());
    EXPECT_EQ(input->GetStringSelection(), "");
    frame->ShowPrompt();
    PumpEventsFor(50);
    EXPECT_FALSE(input->IsPopupShown());
    // The prompt is a hint, not text: nothing to select, look up or paste.
    EXPECT_EQ(input->GetValue(), "");
    EXPECT_EQ(input->GetHint(), wxString::FromUTF8("въведи дума"));
    // The next typed letter is a change of the user's again.
    Type("a");
    EXPECT_TRUE(input->IsPopupShown());
}

TEST_F(InputTest, TypingStopsAtThirtyTwoCharacters) {
    Type("abcdefghijabcdefghijabcdefghijabcdefghij");
    EXPECT_EQ(input->GetValue(), "abcdefghijabcdefghijabcdefghijab");
    // An insertion that is not typed (a paste) cannot pass the limit either: what fits of it
    // is kept, ending at a word's end; one that fits is kept whole.
    input->Remove(5, 10);
    const wxString shortened =
        "abcde"
        "abcdefghijabcdefghijab";
    ASSERT_EQ(input->GetValue(), shortened);
    input->SetInsertionPoint(5);
    input->WriteText("12 4567 9");
    EXPECT_EQ(input->GetValue(), "abcde12abcdefghijabcdefghijab");
    PumpEventsFor(30);
    EXPECT_EQ(input->GetInsertionPoint(), 7);
    input->SetInsertionPoint(7);
    input->WriteText("3");
    EXPECT_EQ(input->GetValue(), "abcde123abcdefghijabcdefghijab");
    // A long phrase pasted into the empty box keeps its first words.
    input->ShowText("");
    PumpEventsFor(30);
    input->WriteText("apple pie and a cup of tea with milk and sugar");
    PumpEventsFor(30);
    EXPECT_EQ(input->GetValue(), "apple pie and a cup of tea with");
}

TEST_F(InputTest, LongerTextFromTheProgramIsShownWhole) {
    const wxString longWord = "abcdefghijabcdefghijabcdefghijabcdefghij";
    input->ShowText(longWord);
    PumpEventsFor(30);
    EXPECT_EQ(input->GetValue(), longWord);
    EXPECT_FALSE(input->IsPopupShown());
    // Once the user moves into it, deleting from it is an ordinary edit.
    Press(WXK_END);
    Press(WXK_BACK);
    EXPECT_EQ(input->GetValue(), longWord.Left(39));
}

TEST_F(InputTest, MouseHighlightsAndClickTranslates) {
    Type("ap");
    ASSERT_TRUE(input->IsPopupShown());
    OrvInputList* list = Popup()->GetList();
    const wxRect item = list->GetItemRect(2);
    sim.MouseMove(list->ClientToScreen(item.GetPosition() + wxPoint(10, item.height / 2)));
    ASSERT_TRUE(PumpEventsUntil([&] { return Popup() && Popup()->GetSelection() == 2; }, 2000));
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_EQ(input->GetValue(), "ap");
    EXPECT_EQ(wxWindow::FindFocus(), input);

    sim.MouseClick();
    ASSERT_TRUE(PumpEventsUntil([&] { return !History().empty(); }, 2000));
    PumpEventsFor(100);
    EXPECT_FALSE(input->IsPopupShown());
    EXPECT_EQ(input->GetValue(), "apex");
    // One click, one translation: the release after the press chooses nothing more.
    EXPECT_EQ(History(), std::vector<wxString>{"apex"});
}

TEST_F(InputTest, LosingTheFocusClosesThePopup) {
    Type("ap");
    ASSERT_TRUE(input->IsPopupShown());
    display->SetFocus();
    ASSERT_TRUE(PumpEventsUntil([&] { return wxWindow::FindFocus() == display; }, 2000));
    EXPECT_FALSE(input->IsPopupShown());
    // Getting it back selects the whole text.
    input->SetFocus();
    PumpEventsFor(50);
    EXPECT_EQ(input->GetStringSelection(), "ap");
}

}  // namespace

namespace {

TEST_F(InputTest, HistoryKeys) {
    struct Case {
        const char* name;
        bool inDisplay;  // the keys are pressed with the focus in the display, else in the box
        std::vector<std::pair<int, int>> keys;
        const char* current;
    } cases[] = {
        {"Alt+Left goes back", false, {{WXK_LEFT, wxMOD_ALT}}, "apex"},
        {"twice", false, {{WXK_LEFT, wxMOD_ALT}, {WXK_LEFT, wxMOD_ALT}}, "apple"},
        {"Alt+Right goes forward again",
         false,
         {{WXK_LEFT, wxMOD_ALT}, {WXK_LEFT, wxMOD_ALT}, {WXK_RIGHT, wxMOD_ALT}},
         "apex"},
        {"Alt+Left in the display", true, {{WXK_LEFT, wxMOD_ALT}}, "apex"},
        {"Backspace in the display goes back", true, {{WXK_BACK, wxMOD_NONE}}, "apex"},
        {"Backspace in the box edits the text", false, {{WXK_BACK, wxMOD_NONE}}, "ape"},
        {"Left alone moves nowhere", true, {{WXK_LEFT, wxMOD_NONE}}, "ape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* word : {"apple", "apex", "ape"}) frame->ShowWord(word);
        PumpEventsFor(50);
        wxWindow* target = c.inDisplay ? static_cast<wxWindow*>(display) : input;
        target->SetFocus();
        ASSERT_TRUE(PumpEventsUntil([&] { return wxWindow::FindFocus() == target; }));
        for (const auto& [key, modifiers] : c.keys) Press(key, modifiers);
        EXPECT_EQ(display->History().Current(), c.current);
    }
}

TEST_F(InputTest, TabWalksTheSimilarWordLinksAndEnterFollows) {
    frame->ShowWord("appel");
    PumpEventsFor(50);
    FocusBox();
    const wxString page = display->CurrentPageSource();
    ASSERT_TRUE(page.Contains("apple")) << page;
    // The first similar words of the page, in its order.
    Press(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), display);
    const wxString first = display->FocusedLink();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(page.Contains("\"" + first + "\"")) << first;
    EXPECT_EQ(display->SelectionToText(), first);
    Press(WXK_TAB);
    const wxString second = display->FocusedLink();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second.empty());
    Press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(display->FocusedLink(), first);
    // Shift+Tab before the first link goes back to the box.
    Press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(wxWindow::FindFocus(), input);
    EXPECT_TRUE(display->FocusedLink().empty());
    // Shift+Tab from the box comes to the last link; Tab after it goes back to the box.
    Press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(wxWindow::FindFocus(), display);
    EXPECT_FALSE(display->FocusedLink().empty());
    Press(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), input);

    Press(WXK_TAB);
    Press(WXK_TAB);
    ASSERT_EQ(display->FocusedLink(), second);
    Press(WXK_RETURN);
    PumpEventsFor(50);
    EXPECT_EQ(History(), (std::vector<wxString>{"appel", second}));
    EXPECT_EQ(input->GetValue(), second);
    // A new page starts without a highlighted link.
    EXPECT_TRUE(display->FocusedLink().empty());
}

TEST_F(InputTest, WindowKeys) {
    frame->KeepWhenClosed(true);
    Type("ap");
    ASSERT_TRUE(input->IsPopupShown());
    // The first Escape closes the suggestions only, the second puts the window away.
    Press(WXK_ESCAPE);
    EXPECT_FALSE(input->IsPopupShown());
    EXPECT_TRUE(frame->IsShown());
    Press(WXK_ESCAPE);
    EXPECT_FALSE(frame->IsShown());
    frame->Show();
    FocusBox();
    Press(',', wxMOD_CONTROL);
    EXPECT_EQ(app.calls, std::vector<std::string>{"settings"});
}

}  // namespace
