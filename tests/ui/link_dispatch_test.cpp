// SPDX-License-Identifier: GPL-3.0-or-later
// Where a clicked link ends: frame commands, the web browser, or a word to translate.
#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/uiaction.h>

#include "fake_application.h"
#include "gui_test.h"
#include "settings/config_file.h"
#include "ui/orv_frame.h"
#include "ui_fixture.h"

namespace {

// Gives each test a frame with a recording view as its child. FollowLink can then be called
// without opening a browser: addresses land in view->addresses, and words to translate in
// app.translated.
class LinkDispatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Before the frame, which keeps the store.
        ForgetFramePosition();
        frame = new OrvFrame(nullptr, 6001, "orvik", TestFrameContext(app));
        frame->SetSize(100, 100, 300, 200);
        view = new RecordingView(frame, wxHW_SCROLLBAR_NEVER);
        view->SetSize(frame->GetClientSize());
        frame->Show();
        PumpEventsFor(50);
    }
    void TearDown() override {
        // The frame is null when a test has already seen it destroyed. Without this check it would
        // be destroyed a second time.
        if (frame) {
            EXPECT_TRUE(DestroyAndWait(frame));
        }
    }

    FakeApplication app;
    OrvFrame* frame = nullptr;
    RecordingView* view = nullptr;
};

TEST_F(LinkDispatchTest, EachTargetEndsInOnePlace) {
    const struct {
        const char* target;
        const char* word;     // what reaches the translation, or null
        const char* address;  // what the browser gets, or null
        bool unknownCommand;  // logged as an unknown command
    } cases[] = {
        {"apple", "apple", nullptr, false},
        {"look after", "look after", nullptr, false},
        {"http://example.org/page?q=1", nullptr, "http://example.org/page?q=1", false},
        // Only plain http:// goes to the browser; the rest is handed over as text.
        {"https://example.org/", "https://example.org/", nullptr, false},
        {"www.example.org", "www.example.org", nullptr, false},
        {"HTTP://example.org", "HTTP://example.org", nullptr, false},
        {"page:welcome.htm", "page:welcome.htm", nullptr, false},
        // The command set is matched exactly, case included.
        {"command:back", nullptr, nullptr, false},
        {"command:forward", nullptr, nullptr, false},
        {"command:Close", nullptr, nullptr, true},
        {"command:close ", nullptr, nullptr, true},
        {"command:", nullptr, nullptr, true},
        {"command:quit", nullptr, nullptr, true},
        {"Command:close", "Command:close", nullptr, false},
    };
    // All rows share one frame and view, so both records are emptied first, and each row has a log
    // capture of its own. A result left by an earlier row could otherwise pass for this one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        app.translated.clear();
        view->addresses.clear();
        LogCapture log;
        view->FollowLink(c.target);
        // A null in the table expects an empty list and a word expects exactly one entry, so a
        // target that reached two places, or one place twice, fails as well.
        EXPECT_EQ(app.translated, c.word ? std::vector<wxString>{c.word} : std::vector<wxString>{});
        EXPECT_EQ(view->addresses,
                  c.address ? std::vector<wxString>{c.address} : std::vector<wxString>{});
        EXPECT_EQ(log.Contains(wxString("Unknown command was issued: ") + c.target),
                  c.unknownCommand);
        // Near misses such as "command:close " with a trailing space must not close the frame,
        // which the following rows still need.
        EXPECT_FALSE(frame->IsBeingDeleted());
    }
}

TEST_F(LinkDispatchTest, CloseCommandSavesThePositionAndDestroysTheFrame) {
    frame->Move(300, 200);
    PumpEventsFor(30);
    // Has to be attached while the frame still exists, since the frame pointer may not be used to
    // ask about the frame once it is gone.
    FrameWatch watch(frame);
    view->FollowLink("command:close");
    ASSERT_TRUE(PumpEventsUntil([&] { return watch.Gone(); }));
    // Tells TearDown that there is nothing left to destroy.
    frame = nullptr;
    long x = 0, y = 0;
    EXPECT_TRUE(TestSettingsStore().Read("posx", &x));
    EXPECT_TRUE(TestSettingsStore().Read("posy", &y));
    // The values 300 and 200 differ from the 100, 100 of SetUp, so they show that the position at
    // closing was stored and not the initial one.
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
}

TEST_F(LinkDispatchTest, ClickOnALinkFollowsIt) {
    view->SetPage("<font size=+4><a href=apple>apple apple apple</a></font>");
    view->Refresh();
    PumpEventsFor(50);
    wxUIActionSimulator sim;
    // The enlarged font makes the link big enough for the point (20, 12) to fall on it. Events run
    // between the move and the click so that the view learns where the pointer is first.
    sim.MouseMove(view->ClientToScreen(wxPoint(20, 12)));
    PumpEventsFor(50);
    sim.MouseClick();
    ASSERT_TRUE(PumpEventsUntil([&] { return !app.translated.empty(); }));
    // The href "apple" is what arrives, once, and not the longer text of the link.
    EXPECT_EQ(app.translated, std::vector<wxString>{"apple"});
}

// The parent is a plain wxFrame, so the view finds no owner. Even "command:close", which works
// under an OrvFrame, is then logged as unknown. Destroying the parent takes the view with it, and
// pumping events lets the deferred deletion happen.
TEST_F(LinkDispatchTest, ViewWithoutAFrameLogsCommands) {
    wxFrame* plain = new wxFrame(nullptr, wxID_ANY, "plain");
    auto* orphan = new RecordingView(plain);
    EXPECT_EQ(orphan->m_owner, nullptr);
    LogCapture log;
    orphan->FollowLink("command:close");
    EXPECT_TRUE(log.Contains("Unknown command was issued: command:close"));
    plain->Destroy();
    PumpEventsFor(20);
}

}  // namespace
