// SPDX-License-Identifier: GPL-3.0-or-later
// The translation display in a real frame under Xvfb: lookups, history, phrase highlight, skin
// pages, menus, the copy key and the page trace.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmlcell.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <memory>

#include "application/clipboard_selection.h"
#include "dictionary/letters.h"
#include "display_fixture.h"
#include "fake_application.h"
#include "gui_test.h"
#include "online/advert_slot.h"
#include "ui/orv_display.h"
#include "ui/orv_frame.h"
#include "ui_fixture.h"

namespace {

// Drives a display inside a host frame by direct calls, simulated clicks and menu events, then
// reads the results back from the page source, the history, the words reported to the fake
// application and the trace file. The dictionary and the skin are made once and serve the whole
// suite, while each test gets its own frame, display and application. Free helpers open menus,
// send commands and handle the clipboard. The advert tests build a second frame, because the
// advert source is part of the context a frame is created with.
const wxString WelcomePage = "<html><body>Welcome to the test skin</body></html>";

class DisplayTest : public ::testing::Test {
  protected:
    // Both objects set state that is shared by the whole program, so a test that changes the
    // lookup or the skin files would affect the tests after it.
    static void SetUpTestSuite() {
        dictionary = new FixtureDictionary("display_words");
        skin = new FixtureSkin({{"welcome.htm", WelcomePage}, {"about.htm", "<p>about</p>"}});
    }
    // Taken down in the reverse order of creation.
    static void TearDownTestSuite() {
        delete skin;
        delete dictionary;
    }

    // The frame comes first, since the display is created inside its view. app.show is pointed at
    // this test's frame, so a word the application is asked to show ends up in the display under
    // test.
    void SetUp() override {
        frame = CreateHostFrame(nullptr, wxSize(420, 260), TestFrameContext(app));
        app.show = [this](const wxString& word) { frame->ShowWord(word); };
        display = new OrvDisplay(frame->View());
        display->SetSize(0, 0, 400, 200);
        PumpEventsFor(20);
    }
    // Destroy only schedules the deletion of a top-level window; pumping events lets it happen,
    // and the display goes with the frame as one of its descendants. Without it the frame could
    // outlive the app member it was given.
    void TearDown() override {
        frame->Destroy();
        PumpEventsFor(30);
    }

    // Looks each text up as the frame does, with history.
    void LookUp(std::initializer_list<const char*> texts) {
        for (const char* text : texts) display->DisplayTranslation(wxString::FromUTF8(text), true);
    }
    // Copies the history from the oldest entry to the newest, so that a test can compare it whole.
    std::vector<wxString> HistoryEntries() const {
        std::vector<wxString> entries;
        for (size_t i = 0; i < display->History().Count(); ++i)
            entries.push_back(display->History().At(i));
        return entries;
    }
    wxString ShownText() const { return display->ToText(); }
    // Counted in scroll steps, not in pixels.
    int ViewStartY() const {
        int x = 0, y = 0;
        display->GetViewStart(&x, &y);
        return y;
    }

    static FixtureDictionary* dictionary;
    static FixtureSkin* skin;
    FakeApplication app;
    OrvFrame* frame = nullptr;
    OrvDisplay* display = nullptr;
    // A short name for the words the application was told were missing. It refers to app, so app
    // has to be declared before it.
    std::vector<wxString>& reported = app.reported;
};

FixtureDictionary* DisplayTest::dictionary = nullptr;
FixtureSkin* DisplayTest::skin = nullptr;

TEST_F(DisplayTest, RegistersWithTheFrame) {
    EXPECT_EQ(frame->Display(), display);
    EXPECT_EQ(display->m_owner, frame);
    // An empty history has no current entry, which is shown as -1; the first entry has position 0.
    EXPECT_EQ(display->History().Position(), -1);
}

TEST_F(DisplayTest, FoundWordShowsItsEntry) {
    LookUp({"apple"});
    EXPECT_TRUE(ShownText().Contains(wxString::FromUTF8("ябълково дърво")));
    EXPECT_TRUE(display->CurrentPageSource().Contains("<b>apple</b>"));
    EXPECT_EQ(HistoryEntries(), std::vector<wxString>{"apple"});
    EXPECT_TRUE(reported.empty());
}

// A word that is not found still enters the history, so that one can go back to it.
TEST_F(DisplayTest, MissingWordShowsSimilarWordsAndIsReportedOnce) {
    LookUp({"appel"});
    const wxString page = display->CurrentPageSource();
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("не беше намерена")));
    // Similar headwords are offered as links to themselves.
    EXPECT_TRUE(page.Contains("\"apple\">apple</a>"));
    EXPECT_TRUE(page.Contains("\"appeal\">appeal</a>"));
    EXPECT_EQ(reported, std::vector<wxString>{"appel"});
    EXPECT_EQ(HistoryEntries(), std::vector<wxString>{"appel"});
}

// The lookup covers the whole phrase, yet only zzyzx is reported and qwerty is not.
TEST_F(DisplayTest, MissingPhraseReportsItsFirstWordOnly) {
    LookUp({"zzyzx qwerty"});
    EXPECT_TRUE(display->CurrentPageSource().Contains(wxString::FromUTF8("не беше намерена")));
    EXPECT_EQ(reported, std::vector<wxString>{"zzyzx"});
}

// An entry is shown first, so that a cleared page or an added history entry would be noticed.
TEST_F(DisplayTest, LetterlessTextChangesNothing) {
    LookUp({"apple"});
    const wxString before = display->CurrentPageSource();
    for (const char* text : {"", "   ", "123 !?", "--"}) {
        SCOPED_TRACE(text);
        display->DisplayTranslation(text, true);
        EXPECT_EQ(display->CurrentPageSource(), before);
        EXPECT_EQ(HistoryEntries(), std::vector<wxString>{"apple"});
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(DisplayTest, PageAddressShowsTheSkinPageWithoutLookup) {
    // The history keeps the address with its prefix, which tells a page from a word when one goes
    // back to it.
    display->DisplayTranslation("page:about.htm", true);
    EXPECT_EQ(display->CurrentPageSource(), "<p>about</p>");
    EXPECT_EQ(HistoryEntries(), std::vector<wxString>{"page:about.htm"});
    // A missing page is an empty page, logged, never a lookup.
    LogCapture log;
    // The dictionary has an entry for apple, so falling back to a lookup would give a page that is
    // not empty.
    display->DisplayTranslation("page:apple", true);
    EXPECT_EQ(display->CurrentPageSource(), "");
    EXPECT_TRUE(log.Contains("apple"));
    EXPECT_TRUE(reported.empty());
}

// The file lies outside the skin and is asked for in two ways: by its absolute path and by
// climbing up from the skin directory. Both the page source and the drawn text are checked for its
// contents.
TEST_F(DisplayTest, SkinPageNamesCannotLeaveTheSkin) {
    const wxString secret = wxFileName::CreateTempFileName("orvik-secret");
    {
        wxFFile file(secret, "wb");
        file.Write("secret text");
    }
    LogCapture log;
    display->DisplayTranslation("page:" + secret, true);
    display->DisplayTranslation("page:../../../../../../../../" + secret, true);
    EXPECT_FALSE(display->CurrentPageSource().Contains("secret text"));
    EXPECT_FALSE(ShownText().Contains("secret text"));
    wxRemoveFile(secret);
}

TEST_F(DisplayTest, ShortenedLookupHighlightsThePhraseOneStepBelowTheTop) {
    LookUp({"look after him"});
    const wxString page = display->CurrentPageSource();
    EXPECT_TRUE(
        page.Contains("<a name=inner_match></a><font color=#fe0035><b>look after him</b></font>"));
    EXPECT_EQ(HistoryEntries(), std::vector<wxString>{"look after him"});
    EXPECT_TRUE(reported.empty());

    // The anchor (a sense near the end of a long entry) lies one scroll step below the top.
    // The first word drawn after the anchor: the highlighted phrase.
    const wxString anchorName = "inner_match";
    const wxHtmlCell* phrase =
        display->GetInternalRepresentation()->Find(wxHTML_COND_ISANCHOR, &anchorName);
    while (phrase && phrase->IsFormattingCell()) phrase = phrase->GetNext();
    ASSERT_NE(phrase, nullptr);
    EXPECT_EQ(phrase->ConvertToText(nullptr).Trim(), "look");
    int phraseY = 0;
    // A cell's position is relative to the cell that contains it, so the offsets are added up
    // through all the parents to get the height on the page.
    for (const wxHtmlCell* c = phrase; c; c = c->GetParent()) phraseY += c->GetPosY();
    // Makes sure the page did scroll; a short page that stays at 0 would prove nothing.
    ASSERT_GT(ViewStartY(), 0);
    // A scroll step is 16 pixels. With the phrase at 500 and the view starting at step 30, the
    // phrase lies 500 - 480 = 20 pixels down, within the 16 to 31 allowed.
    const int belowTop = phraseY - ViewStartY() * 16;
    EXPECT_GE(belowTop, 16);
    EXPECT_LT(belowTop, 32);
}

// The first lookup leaves the view scrolled down, so the second shows that the position is reset
// and not merely untouched.
TEST_F(DisplayTest, ShortenedLookupWithoutThePhraseStartsAtTheTop) {
    LookUp({"look after him"});
    LookUp({"look out below"});
    EXPECT_FALSE(display->CurrentPageSource().Contains("inner_match"));
    EXPECT_TRUE(display->CurrentPageSource().Contains("<b>look</b>"));
    EXPECT_EQ(ViewStartY(), 0);
}

TEST_F(DisplayTest, GoingBackLooksTheTextUpAgainFromTheTop) {
    LookUp({"look after him", "apple"});
    ASSERT_TRUE(display->GoBack());
    EXPECT_TRUE(display->CurrentPageSource().Contains("<b>look</b>"));
    // Going back moves the position only; the later entry stays for going forward.
    EXPECT_EQ(display->History().Position(), 0);
    // Back from a not-found text reports it again.
    LookUp({"zzyzx"});
    LookUp({"apple"});
    ASSERT_TRUE(display->GoBack());
    // One report comes from looking zzyzx up and one from returning to it; the other texts are
    // found and add none.
    EXPECT_EQ(reported.size(), 2u);
}

// Two steps back from three stand at position 0. The new lookup drops two and three and adds four,
// which leaves two entries with the position at 1.
TEST_F(DisplayTest, NewLookupAfterGoingBackDropsTheForwardHistory) {
    LookUp({"one", "two", "three"});
    EXPECT_TRUE(display->GoBack());
    EXPECT_TRUE(display->GoBack());
    EXPECT_TRUE(ShownText().Contains(wxString::FromUTF8("едно")));
    LookUp({"four"});
    EXPECT_EQ(HistoryEntries(), (std::vector<wxString>{"one", "four"}));
    EXPECT_EQ(display->History().Position(), 1);
    EXPECT_FALSE(display->GoForward());
    EXPECT_TRUE(ShownText().Contains(wxString::FromUTF8("четири")));
}

// A step that cannot be made returns false and leaves the page and the position alone. This is
// tried with an empty history and at both ends of a history of two.
TEST_F(DisplayTest, StepsPastEitherEndChangeNothing) {
    EXPECT_FALSE(display->GoBack());
    EXPECT_FALSE(display->GoForward());
    LookUp({"one", "two"});
    const wxString page = display->CurrentPageSource();
    EXPECT_FALSE(display->GoForward());
    EXPECT_EQ(display->CurrentPageSource(), page);
    EXPECT_TRUE(display->GoBack());
    EXPECT_FALSE(display->GoBack());
    EXPECT_TRUE(ShownText().Contains(wxString::FromUTF8("едно")));
    EXPECT_EQ(display->History().Position(), 0);
    EXPECT_TRUE(display->GoForward());
    EXPECT_TRUE(ShownText().Contains(wxString::FromUTF8("две")));
}

// The home page goes into the history as an address, so going back to it shows the skin's page
// again without a lookup.
TEST_F(DisplayTest, WelcomePageComesBackFromTheSkin) {
    display->GoHome();
    EXPECT_EQ(display->CurrentPageSource(), WelcomePage);
    LookUp({"apple"});
    ASSERT_TRUE(display->GoBack());
    EXPECT_EQ(display->CurrentPageSource(), WelcomePage);
    EXPECT_EQ(HistoryEntries(), (std::vector<wxString>{"page:welcome.htm", "apple"}));
    EXPECT_EQ(display->History().Position(), 0);
}

TEST_F(DisplayTest, PageLinkShowsTheSkinPageWithHistory) {
    LookUp({"apple"});
    display->OnLinkClicked(wxHtmlLinkInfo("page:about.htm"));
    EXPECT_EQ(display->CurrentPageSource(), "<p>about</p>");
    EXPECT_EQ(HistoryEntries(), (std::vector<wxString>{"apple", "page:about.htm"}));
}

// The first word is shown through the frame, and the link then adds its own entry after it.
TEST_F(DisplayTest, SimilarWordLinkLooksTheWordUpWithHistory) {
    frame->ShowWord("appel");
    display->OnLinkClicked(wxHtmlLinkInfo("apple"));
    EXPECT_EQ(HistoryEntries(), (std::vector<wxString>{"appel", "apple"}));
    EXPECT_TRUE(display->CurrentPageSource().Contains("<b>apple</b>"));
}

// The items of a menu as "id label" lines, separators as "-".
std::vector<wxString> MenuItems(const wxMenu* menu) {
    std::vector<wxString> items;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        // GetItemLabelText leaves out mnemonics and shortcut keys, so the expected lines hold the
        // plain label.
        if (item->IsSeparator())
            items.push_back("-");
        else
            items.push_back(wxString::Format("%d %s", item->GetId(), item->GetItemLabelText()));
        // A failure here is recorded against the calling test, which goes on.
        EXPECT_TRUE(item->IsEnabled());
        EXPECT_EQ(item->GetKind(), item->IsSeparator() ? wxITEM_SEPARATOR : wxITEM_NORMAL);
    }
    return items;
}

// The ids are compared along with the labels and their order, so moving or renumbering an item
// fails here. 6007 is in both menus.
TEST_F(DisplayTest, PopupMenusHaveTheirItems) {
    EXPECT_EQ(MenuItems(display->SelectionMenu()),
              (std::vector<wxString>{wxString::FromUTF8("6000 Копирай"), "-",
                                     wxString::FromUTF8("6001 Преведи"),
                                     wxString::FromUTF8("6007 Произнеси думата")}));
    EXPECT_EQ(MenuItems(display->NavigationMenu()),
              (std::vector<wxString>{
                  wxString::FromUTF8("6002 Назад"), wxString::FromUTF8("6003 Напред"),
                  wxString::FromUTF8("6004 Начало"), wxString::FromUTF8("6006 История и любими"),
                  wxString::FromUTF8("6007 Произнеси думата"), "-",
                  wxString::FromUTF8("6005 Настройки")}));
}

// Looks only at which menu is picked, without opening it; the real click is tried in
// RightClickOpensTheMenuForTheSelection.
TEST_F(DisplayTest, RightClickMenuDependsOnTheSelection) {
    LookUp({"apple"});
    EXPECT_EQ(display->ContextMenu(), display->NavigationMenu());
    display->SelectAll();
    EXPECT_EQ(display->ContextMenu(), display->SelectionMenu());
}

// A real right click over the display; the menu that opens is recorded and closed with Escape.
wxMenu* RightClickMenu(OrvDisplay* display) {
    wxMenu* opened = nullptr;
    wxTimer closer;
    // An open popup menu holds up the code that opened it until it is closed, so Escape has to
    // come from a timer and not from the lines after the click.
    closer.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
    auto onOpen = [&](wxMenuEvent& event) {
        opened = event.GetMenu();
        closer.StartOnce(150);
        // Skipping lets other handlers see the event as well.
        event.Skip();
    };
    display->Bind(wxEVT_MENU_OPEN, onOpen);
    wxUIActionSimulator sim;
    sim.MouseMove(display->GetScreenRect().GetLeftTop() + wxPoint(40, 40));
    PumpEventsFor(50);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    // When no menu opens within three seconds, the result stays null and the caller's comparison
    // fails.
    PumpEventsUntil([&] { return opened != nullptr; }, 3000);
    // Longer than the timer's 150 ms, so that Escape is sent and the menu is gone before the next
    // step.
    PumpEventsFor(300);
    // The handler refers to local variables, so it must be removed before they go out of scope.
    display->Unbind(wxEVT_MENU_OPEN, onOpen);
    return opened;
}

TEST_F(DisplayTest, RightClickOpensTheMenuForTheSelection) {
    // Brings the frame to the front, so that the simulated click lands on it and not on another
    // window.
    frame->Raise();
    LookUp({"apple"});
    EXPECT_EQ(RightClickMenu(display), display->NavigationMenu());
    display->SelectAll();
    EXPECT_EQ(RightClickMenu(display), display->SelectionMenu());
}

// Sends the command as if the item had been chosen, without opening a menu. ProcessEvent handles
// it before returning, so the result can be checked at once.
void SendMenu(OrvDisplay* display, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(display);
    display->GetEventHandler()->ProcessEvent(event);
}

TEST_F(DisplayTest, NavigationMenuCommands) {
    SendMenu(display, OrvDisplay::kMenuBack);  // nowhere to go: nothing happens
    EXPECT_EQ(display->CurrentPageSource(), "");
    LookUp({"one", "two"});
    SendMenu(display, OrvDisplay::kMenuBack);
    EXPECT_EQ(display->History().Position(), 0);
    SendMenu(display, OrvDisplay::kMenuForward);
    EXPECT_EQ(display->History().Position(), 1);
    // The position is at the last entry here, so the home page is added after it and drops
    // nothing.
    SendMenu(display, OrvDisplay::kMenuHome);
    EXPECT_EQ(display->CurrentPageSource(), WelcomePage);
    EXPECT_EQ(HistoryEntries(), (std::vector<wxString>{"one", "two", "page:welcome.htm"}));
}

TEST_F(DisplayTest, TranslateMenuLooksTheSelectionUp) {
    LookUp({"four"});
    display->SelectAll();
    const wxString selection = display->SelectionToText();
    ASSERT_TRUE(selection.Contains("four"));
    SendMenu(display, OrvDisplay::kMenuTranslate);
    // Stops the test if the lookup added no entry, since the next line reads the second one.
    ASSERT_EQ(display->History().Count(), 2u);
    // The history holds the selection as trimmed by TrimToLetters, not the raw text of the page.
    EXPECT_EQ(display->History().At(1), TrimToLetters(selection));
}

// Both read and write the clipboard proper (CLIPBOARD), whatever selection the toolkit was left on.
wxString ClipboardText() {
    ClipboardSelection useClipboard(*wxTheClipboard, false);
    wxString text;
    // A clipboard that cannot be opened gives an empty text, which then fails the caller's
    // comparison.
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

void SetClipboardText(const wxString& text) {
    ClipboardSelection useClipboard(*wxTheClipboard, false);
    if (wxTheClipboard->Open()) {
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

// Selecting with the mouse leaves the toolkit's clipboard working on PRIMARY: copying still goes
// to the clipboard proper, and the toolkit is left as it was found.
TEST_F(DisplayTest, CopyingGoesToTheClipboardWhateverSelectionTheToolkitWasLeftOn) {
    struct Case {
        const char* name;
        bool leftOnPrimary;
    } cases[] = {
        {"menu", false},
        {"menu after a mouse selection", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookUp({"apple"});
        display->SelectAll();
        // Known other contents are put in first; otherwise the text copied by the case before
        // could pass for a new copy.
        SetClipboardText("untouched");
        wxTheClipboard->UsePrimarySelection(c.leftOnPrimary);
        SendMenu(display, OrvDisplay::kMenuCopy);
        // Checked before the next line sets the selection itself and would hide a change.
        EXPECT_EQ(wxTheClipboard->IsUsingPrimarySelection(), c.leftOnPrimary);
        // Keeps the PRIMARY setting from carrying over to the next case and to later tests.
        wxTheClipboard->UsePrimarySelection(false);
        EXPECT_EQ(ClipboardText(), display->SelectionToText());
        EXPECT_TRUE(ClipboardText().Contains("apple"));
    }
}

// Names the trace file in ORVIK_TRACE for as long as the object lives. CreateTempFileName also
// creates the file, so it is removed to leave only an unused name. The fixture's display already
// exists when a test makes this object, so the tests depend on the variable being noticed after
// that.
class TraceFile {
  public:
    TraceFile() : path(wxFileName::CreateTempFileName("orvik-trace")) {
        wxRemoveFile(path);
        setenv("ORVIK_TRACE", path.utf8_str(), 1);
    }
    ~TraceFile() {
        unsetenv("ORVIK_TRACE");
        wxRemoveFile(path);
    }
    wxString Read() const { return ReadUtf8File(path); }
    wxString path;
};

TEST_F(DisplayTest, EveryShownPageIsTraced) {
    TraceFile trace;
    LookUp({"apple"});
    const wxString applePage = display->CurrentPageSource();
    display->DisplayTranslation("!!", true);  // nothing shown, nothing traced
    display->GoHome();
    ASSERT_TRUE(display->GoBack());
    // Each page is written as a header line with its history text, the page source and a closing
    // line. Apple appears twice because going back shows the page again, and the text without
    // letters leaves no trace between them.
    EXPECT_EQ(trace.Read(), "=== apple\n" + applePage + "\n===\n" + "=== page:welcome.htm\n" +
                                WelcomePage + "\n===\n" + "=== apple\n" + applePage + "\n===\n");
}

TEST_F(DisplayTest, PageShownWithoutHistoryIsTracedAsNone) {
    TraceFile trace;
    // With no history entry there is no text to name the page by, so the header says (none).
    display->ShowSkinPage("about.htm", false);
    EXPECT_EQ(trace.Read(), "=== (none)\n<p>about</p>\n===\n");
}

// A pending advert the test controls, counting the fetches it is asked to start.
class ScriptedAdverts : public AdvertSource {
  public:
    // Empties the slot as it hands the text over, so that one advert is shown on one page.
    wxString TakeText() override {
        wxString taken = pending;
        pending.clear();
        return taken;
    }
    // Counts only and leaves pending alone, so the test decides when the next advert arrives.
    void StartAdvertFetch() override { ++fetches; }

    wxString pending;
    int fetches = 0;
};

TEST_F(DisplayTest, EachEntryPageTakesThePendingAdvertAndFetchesTheNext) {
    ScriptedAdverts adverts;
    adverts.pending = "ADVERT-TEXT";
    // A frame of its own, since the fixture's frame was created without this advert source.
    OrvFrame* host = CreateHostFrame(nullptr, wxSize(420, 260), TestFrameContext(app, &adverts));
    auto* shown = new OrvDisplay(host->View());
    shown->SetSize(0, 0, 400, 200);

    shown->DisplayTranslation("apple", true);
    EXPECT_TRUE(shown->CurrentPageSource().Contains("ADVERT-TEXT"));
    EXPECT_EQ(adverts.pending, "");
    EXPECT_EQ(adverts.fetches, 1);

    // The next page has no advert until a fetch fills the slot; it still asks for one.
    shown->DisplayTranslation("apple", true);
    EXPECT_FALSE(shown->CurrentPageSource().Contains("ADVERT-TEXT"));
    EXPECT_EQ(adverts.fetches, 2);

    // Pages without an entry neither take nor fetch.
    adverts.pending = "LATER";
    shown->DisplayTranslation("zzyzx", true);
    shown->ShowSkinPage("about.htm", true);
    // The text is still waiting and the count is still 2, so neither the word that was not found
    // nor the skin page touched the source.
    EXPECT_EQ(adverts.pending, "LATER");
    EXPECT_EQ(adverts.fetches, 2);

    // Done while adverts still exists, because the frame was given a pointer to it.
    host->Destroy();
    PumpEventsFor(30);
}

wxString Repeated(const wxString& part, int times) {
    wxString out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

TEST_F(DisplayTest, HostileAdvertIsShownAsText) {
    ScriptedAdverts adverts;
    OrvFrame* host = CreateHostFrame(nullptr, wxSize(420, 260), TestFrameContext(app, &adverts));
    auto* shown = new OrvDisplay(host->View());
    shown->SetSize(0, 0, 400, 200);

    // Each advert comes with a piece of its own markup that must appear as readable text. The last
    // one is 200,000 tags of 3 characters and the word deep, 600,004 characters in all, which
    // would nest just as deep if it were parsed as markup.
    const struct {
        const char* name;
        wxString advert;
        const char* visible;  // text the page shows
    } cases[] = {
        {"skin tags", "<ORVINPUT width=150><orvstatus><orvdisplay>", "<ORVINPUT width=150>"},
        {"command and page links", "<a href=\"command:exit\">quit</a><a href=page:x.htm>p</a>",
         "<a href=\"command:exit\">quit</a>"},
        {"200,000 nested b", Repeated("<b>", 200000) + "deep", "<b><b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adverts.pending = c.advert;
        shown->DisplayTranslation("apple", true);
        PumpEventsFor(20);
        // A skin tag that was acted on could put a window into the display or register another
        // display with the frame; this check and the next rule out both.
        EXPECT_TRUE(shown->GetChildren().empty());
        EXPECT_EQ(host->Display(), shown);
        EXPECT_TRUE(shown->ToText().Contains(c.visible)) << shown->ToText();
        // Links in the page are the dictionary's own, none from the advert.
        EXPECT_FALSE(shown->CurrentPageSource().Contains("<a href=\"command:"));
        EXPECT_FALSE(shown->CurrentPageSource().Contains("<a href=page:"));
    }

    host->Destroy();
    PumpEventsFor(30);
}

}  // namespace
