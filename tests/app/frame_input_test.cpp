// SPDX-License-Identifier: GPL-3.0-or-later
// The frame as the program uses it: created by the main window, with a dictionary, reached by
// dropped text, command links, the keyboard's browser keys and the mouse's side buttons; what it
// asks of the platform about the keyboard focus as clicks and captures reach it.
#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/uiaction.h>

#include <memory>
#include <vector>

#include "app/main_window.h"
#include "display_fixture.h"
#include "fake_application.h"
#include "fake_platform.h"
#include "gui_test.h"
#include "platform/platform.h"
#include "ui/orv_display.h"
#include "ui/orv_frame.h"
#include "ui/orv_input.h"
#include "ui_fixture.h"

namespace {

class FrameInputTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { dictionary = new FixtureDictionary("display_words"); }
    static void TearDownTestSuite() {
        delete dictionary;
        dictionary = nullptr;
    }

    void SetUp() override {
        UseInstalledSkin();
        resident = new wxFrame(nullptr, wxID_ANY, "orvik_rsdwin");
        window = std::make_unique<MainWindow>(resident, TestFrameContext(app), GetX11Platform());
        // Translations asked for by the frame come back to it, as in the program.
        app.show = [this](const wxString& word) { window->ShowTranslation(word); };
        frame = window->Get();
        frame->Move(100, 100);
        frame->ShowPrompt();
        PumpEventsFor(100);
        ASSERT_NE(frame->Input(), nullptr);
        ASSERT_NE(frame->Display(), nullptr);
    }
    void TearDown() override {
        window.reset();
        resident->Destroy();
        PumpEventsFor(30);
    }

    const DisplayHistory& History() const { return frame->Display()->History(); }
    wxString Current() const { return History().Current(); }
    // Three addresses in the history, the last one current.
    void Visit(std::initializer_list<const char*> words) {
        for (const char* word : words) frame->ShowWord(word);
        PumpEventsFor(30);
    }
    // Real input goes to the window under the pointer (no window manager runs).
    void PointAt(wxWindow* window) {
        wxUIActionSimulator sim;
        sim.MouseMove(window->GetScreenRect().GetLeftTop() + wxPoint(20, 20));
        window->SetFocus();
        PumpEventsFor(80);
    }
    void XdoTool(std::vector<wxString> args) {
        args.insert(args.begin(), "xdotool");
        ASSERT_EQ(RunProgram(args), 0);
        PumpEventsFor(150);
    }

    static FixtureDictionary* dictionary;
    FakeApplication app;
    // Stands in for the resident window, the main frame's parent.
    wxFrame* resident = nullptr;
    std::unique_ptr<MainWindow> window;
    OrvFrame* frame = nullptr;
};

FixtureDictionary* FrameInputTest::dictionary = nullptr;

TEST_F(FrameInputTest, PromptShowsTheWelcomePageAndAnEmptyBoxWithItsHint) {
    EXPECT_EQ(frame->Input()->GetValue(), "");
    EXPECT_EQ(frame->Input()->GetHint(), L"въведи дума");
    EXPECT_EQ(Current(), "page:welcome.htm");
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(FrameInputTest, DroppedTextIsTrimmedAndTranslated) {
    auto* target = dynamic_cast<wxTextDropTarget*>(frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->OnDropText(5, 5, "  Apple!  "));
    ASSERT_TRUE(PumpEventsUntil([&] { return frame->Input()->GetValue() == "Apple"; }));
    EXPECT_EQ(Current(), "Apple");
    EXPECT_TRUE(frame->Display()->CurrentPageSource().Contains(L"ябълка"));

    // Text without letters is accepted and changes nothing.
    const size_t count = History().Count();
    EXPECT_TRUE(target->OnDropText(5, 5, " ?! "));
    PumpEventsFor(50);
    EXPECT_EQ(History().Count(), count);
    EXPECT_EQ(frame->Input()->GetValue(), "Apple");
}

TEST_F(FrameInputTest, CommandLinksMoveThroughTheHistory) {
    Visit({"apple", "ape"});
    frame->HandleCommand("command:back");
    EXPECT_EQ(Current(), "apple");
    frame->HandleCommand("command:back");
    EXPECT_EQ(Current(), "page:welcome.htm");
    frame->HandleCommand("command:forward");
    EXPECT_EQ(Current(), "apple");
    {
        LogCapture log;
        frame->HandleCommand("command:Back");
        EXPECT_TRUE(log.Contains("Unknown command was issued: command:Back"));
    }
    EXPECT_EQ(Current(), "apple");
}

TEST_F(FrameInputTest, BrowserKeysGoBackForwardAndHome) {
    Visit({"apple", "ape"});
    PointAt(frame->Display());
    XdoTool({"key", "XF86Back"});
    EXPECT_EQ(Current(), "apple");
    XdoTool({"key", "XF86Forward"});
    EXPECT_EQ(Current(), "ape");
    XdoTool({"key", "XF86HomePage"});
    EXPECT_EQ(Current(), "page:welcome.htm");
    EXPECT_EQ(frame->Input()->GetValue(), "");
}

TEST_F(FrameInputTest, MouseSideButtonsGoBackAndForwardOverAnyWindowOfTheFrame) {
    Visit({"apple", "ape"});
    PointAt(frame->Display());
    XdoTool({"click", "8"});
    EXPECT_EQ(Current(), "apple");
    PointAt(frame->Input());
    XdoTool({"click", "9"});
    EXPECT_EQ(Current(), "ape");
}

// Closing hides the frame, shaped background and all: the next translation shows the same frame
// where it was, and commands for its pages wait until it is shown again.
TEST_F(FrameInputTest, ClosingLeavesTheProgramResidentAndTheNextTranslationShowsTheFrameAgain) {
    Visit({"apple", "ape"});
    frame->Move(321, 123);
    PumpEventsFor(30);
    FrameWatch watch(frame);
    OrvFrame* closed = frame;
    frame->HandleCommand("command:close");
    PumpEventsFor(50);
    EXPECT_FALSE(watch.Gone());
    EXPECT_FALSE(closed->IsShown());
    EXPECT_FALSE(window->IsActive());
    window->Back();
    EXPECT_EQ(Current(), "ape") << "a hidden frame went back";

    window->ShowTranslation("apple");
    frame = window->Get();
    ASSERT_EQ(frame, closed);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetId(), 6001);
    EXPECT_EQ(frame->GetPosition(), wxPoint(321, 123));
    EXPECT_EQ(frame->Input()->GetValue(), "apple");

    // A hidden frame brought forward without a word shows the prompt, as a new one does.
    PumpEventsFor(100);  // mapped, as it is by the time anyone can close it
    frame->HandleCommand("command:close");
    PumpEventsFor(50);
    ASSERT_FALSE(frame->IsShown());
    window->Raise();
    PumpEventsFor(100);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(Current(), "page:welcome.htm");
}

}  // namespace

namespace {

// The frame with a recording platform: what it asks about the keyboard focus as the user clicks
// in it and as captures show it again.
class FrameFocusTest : public ::testing::Test {
  protected:
    // Notes too whether the frame was on the screen when it was to be kept from the focus: that
    // only acts on a window not shown.
    class Recorder : public FakePlatform {
      public:
        void KeepFromFocus(void* toolkitWindow) override {
            FakePlatform::KeepFromFocus(toolkitWindow);
            shownWhenKept.push_back(frame && frame->IsShown());
        }
        OrvFrame* frame = nullptr;
        std::vector<bool> shownWhenKept;
    };

    void SetUp() override {
        UseInstalledSkin();
        dictionary = std::make_unique<FixtureDictionary>("display_words");
        resident = new wxFrame(nullptr, wxID_ANY, "orvik_rsdwin");
        window = std::make_unique<MainWindow>(resident, TestFrameContext(app), platform);
        app.show = [this](const wxString& word) { window->ShowTranslation(word); };
        frame = window->FindOrCreate();
        platform.frame = frame;
        frame->Move(100, 100);
        window->ShowTranslation("apple");
        PumpEventsFor(100);
        ASSERT_TRUE(frame->IsShown());
    }
    void TearDown() override {
        window.reset();
        resident->Destroy();
        PumpEventsFor(30);
    }

    // A real press and release of the button at the middle of the window, through the X server.
    static void ClickIn(wxWindow* target, int button) {
        const wxPoint at = target->GetScreenRect().GetLeftTop() + wxPoint(8, 8);
        ASSERT_EQ(
            RunProgram({"xdotool", "mousemove", wxString::Format("%d", at.x),
                        wxString::Format("%d", at.y), "click", wxString::Format("%d", button)}),
            0);
    }

    std::unique_ptr<FixtureDictionary> dictionary;
    FakeApplication app;
    Recorder platform;
    wxFrame* resident = nullptr;
    std::unique_ptr<MainWindow> window;
    OrvFrame* frame = nullptr;
};

}  // namespace

TEST_F(FrameFocusTest, AClickAnywhereInTheFrameLetsItTakeTheFocus) {
    const struct {
        const char* where;
        wxWindow* (*target)(OrvFrame*);
        int button;
    } cases[] = {
        {"word box, left", [](OrvFrame* f) -> wxWindow* { return f->Input(); }, 1},
        {"page, left", [](OrvFrame* f) -> wxWindow* { return f->Display(); }, 1},
        {"page, middle", [](OrvFrame* f) -> wxWindow* { return f->Display(); }, 2},
    };
    EXPECT_TRUE(platform.letTakeFocus.empty()) << "showing the frame let it take the focus";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        platform.letTakeFocus.clear();
        ClickIn(c.target(frame), c.button);
        EXPECT_TRUE(PumpEventsUntil([&] { return !platform.letTakeFocus.empty(); }));
        for (void* handle : platform.letTakeFocus) EXPECT_EQ(handle, frame->GetHandle());
    }

    // A click in another of the program's windows leaves the frame as it is.
    auto* other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(500, 400), wxSize(120, 90));
    other->Show();
    PumpEventsFor(100);
    platform.letTakeFocus.clear();
    ClickIn(other, 1);
    PumpEventsFor(150);
    EXPECT_TRUE(platform.letTakeFocus.empty()) << "a click elsewhere let the frame take the focus";
    other->Destroy();
}

TEST_F(FrameFocusTest, AHiddenFrameIsKeptFromTheFocusAgainBeforeACaptureShowsIt) {
    ASSERT_FALSE(platform.keptFromFocus.empty());
    EXPECT_EQ(platform.keptFromFocus.back(), frame->GetHandle());
    EXPECT_EQ(platform.shownWhenKept.back(), false);

    // On the screen already: brought forward, nothing to undo.
    const size_t before = platform.keptFromFocus.size();
    window->ShowTranslation("ape");
    EXPECT_EQ(platform.keptFromFocus.size(), before);

    // Clicked in, then closed (kept hidden), then shown by the next capture.
    ClickIn(frame->Input(), 1);
    ASSERT_TRUE(PumpEventsUntil([&] { return !platform.letTakeFocus.empty(); }));
    frame->Close();
    PumpEventsFor(50);
    ASSERT_FALSE(frame->IsShown());
    window->ShowTranslationAt("apple", wxPoint(300, 300), true);
    PumpEventsFor(50);
    ASSERT_TRUE(frame->IsShown());
    ASSERT_EQ(platform.keptFromFocus.size(), before + 1);
    EXPECT_EQ(platform.keptFromFocus.back(), frame->GetHandle());
    EXPECT_EQ(platform.shownWhenKept.back(), false) << "kept from the focus after it was shown";
}
