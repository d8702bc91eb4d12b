// SPDX-License-Identifier: GPL-3.0-or-later
// The kept words of the real program under Xvfb as a user reaches them: the page of kept words
// from the page's menu, its links followed with Tab and Enter, its exports saved through the
// file chooser, and the history's part of the settings dialog. What happened is read from
// outside: the history file with sqlite3, the exported files, the config file and the page
// trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_session.h"

namespace {

class KeptWordsSession : public MainWindowSession {
  protected:
    void SetUp() override {
        MainWindowSession::SetUp();
        if (IsSkipped()) return;
        if (!OnPath("sqlite3")) GTEST_SKIP() << "sqlite3 is not installed";
    }

    std::string Trace() const { return ReadFile(home + "/trace.txt"); }
    std::string Config() const { return ReadFile(home + "/.config/orvik/orvik.conf"); }
    // The words of a table of the history file, newest first, a line each.
    std::string Stored(const std::string& table) {
        std::string words;
        RunToEnd({"sqlite3", home + "/.local/share/orvik/history.sqlite",
                  "SELECT word FROM " + table + " ORDER BY id DESC"},
                 env, &words, 5000);
        return words;
    }
    // Looked up and, a moment later (the word is kept once its page is painted), in the file.
    void LookUpAndKeep(const std::string& word) {
        LookUp(word);
        ASSERT_TRUE(
            PollUntil([&] { return Stored("history").find(word) != std::string::npos; }, 5000))
            << word << " was not kept";
    }
    // The page of kept words as last shown, in its two lists.
    struct KeptWordsPage {
        std::string favourites, history;
    };
    KeptWordsPage LastKeptWordsPage() {
        const std::string page = LastPageHtml(Trace(), "history:");
        const size_t split = page.find("history:export-all");
        if (split == std::string::npos) return {page, ""};
        return {page.substr(0, split), page.substr(split)};
    }
    // Opens the page of kept words with Ctrl+H and waits for it.
    void ShowKeptWords() {
        const size_t shown = PageCount("history:");
        ClickAt(kWordBoxX, kWordBoxY);
        Keys({"ctrl+h"});
        ASSERT_TRUE(WaitForPage("history:", shown + 1)) << Trace();
    }
    // Follows the page's link reached by that many presses of Tab from the word box.
    void FollowLink(int tabs) {
        ClickAt(kWordBoxX, kWordBoxY);
        Tabs(tabs);
        Keys({"Return"});
    }
};

bool Lists(const std::string& part, const std::string& word) {
    return part.find("href=\"" + word + "\"") != std::string::npos;
}

TEST_F(KeptWordsSession, ThePagesMenuOpensTheKeptWords) {
    StartWithWindow();
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    LookUpAndKeep("hello");
    LookUpAndKeep("world");
    ChooseFromPageMenu(kMenuHistory);
    ASSERT_TRUE(WaitForPage("history:")) << Trace();
    const KeptWordsPage page = LastKeptWordsPage();
    EXPECT_TRUE(Lists(page.history, "hello")) << page.history;
    EXPECT_LT(page.history.find("href=\"world\""), page.history.find("href=\"hello\""));
    // The menu's way back: Back returns to the word.
    ChooseFromPageMenu(1);
    EXPECT_TRUE(WaitForPage("world", 2)) << Trace();
}

// Each list's remove link takes the word out of that list only, in the file and on the page,
// which is shown again at once.
TEST_F(KeptWordsSession, ARemoveLinkTakesTheWordOutOfItsListOnly) {
    StartWithWindow();
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    LookUpAndKeep("hello");
    LookUpAndKeep("world");
    LookUpAndKeep("water");
    // "water" marked: the page lists it among the favourites and in the history.
    Keys({"ctrl+d"});
    ASSERT_TRUE(PollUntil([&] { return Stored("favourites") == "water\n"; }, 5000));
    ShowKeptWords();

    // The page's links in Tab's order: the favourites' export, each favourite and its remove
    // link, the history's export, each word of history (newest first) and its remove link.
    const struct {
        const char* what;
        int tabs;
        const char* favourites;  // left in the file, newest first
        const char* history;
    } cases[] = {
        {"world's remove link in the history", 1 + 2 + 1 + 2 * 2, "water\n", "water\nhello\n"},
        {"water's remove link among the favourites", 1 + 2, "", "water\nhello\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t shown = PageCount("history:");
        FollowLink(c.tabs);
        ASSERT_TRUE(WaitForPage("history:", shown + 1)) << Trace();
        EXPECT_EQ(Stored("favourites"), c.favourites);
        EXPECT_EQ(Stored("history"), c.history);
        const KeptWordsPage page = LastKeptWordsPage();
        for (const char* word : {"hello", "world", "water"}) {
            SCOPED_TRACE(word);
            EXPECT_EQ(Lists(page.favourites, word),
                      std::string(c.favourites).find(word) != std::string::npos);
            EXPECT_EQ(Lists(page.history, word),
                      std::string(c.history).find(word) != std::string::npos);
        }
    }
}

// Each export link asks where to save in the file chooser; the file then holds that list's
// words as cards, in the format its name asks for, and the page says how many were written.
TEST_F(KeptWordsSession, TheExportLinksWriteTheirListWhereTheUserSaves) {
    StartWithWindow();
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    LookUpAndKeep("hello");
    LookUpAndKeep("world");
    Keys({"ctrl+d"});
    ASSERT_TRUE(PollUntil([&] { return Stored("favourites") == "world\n"; }, 5000));
    ShowKeptWords();

    const struct {
        const char* what;
        int tabs;
        const char* file;
        const char* header;
        std::vector<std::string> cards;  // each card's front, from the headword on
        const char* absent;              // a word of another list, not in the file
        const char* notice;
    } cases[] = {
        {"the favourites for Anki",
         1,
         "favourites.txt",
         "#separator:tab\n#html:true\n#columns:Front\tBack\tSentence\n",
         {"world"},
         "hello",
         "Записани думи: 1, в "},
        // After the favourites' export, the favourite and its remove link, the history's.
        {"the whole history as CSV",
         1 + 2 + 1,
         "history.csv",
         "Front,Back,Sentence\r\n",
         {"world", "hello"},
         "",
         "Записани думи: 2, в "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = home + "/" + c.file;
        const size_t shown = PageCount("history:");
        FollowLink(c.tabs);
        const std::string chooser = WaitForWindow("Износ за Anki");
        ASSERT_FALSE(chooser.empty()) << "no file chooser";
        FocusWindow(chooser);
        Pause(300);
        // Over the name it suggests, the whole path typed, and saved with Enter.
        Keys({"ctrl+a"});
        Type(path);
        Keys({"Return"});
        ASSERT_TRUE(WaitUntilClosed(chooser));
        ASSERT_TRUE(WaitForPage("history:", shown + 1)) << Trace();
        const std::string written = ReadFile(path);
        ASSERT_EQ(written.rfind(c.header, 0), 0u) << written;
        // The first card right after the header, each next one at the start of a line.
        size_t at = std::string(c.header).size();
        for (const std::string& front : c.cards) {
            const size_t found =
                at == std::string(c.header).size()
                    ? (written.compare(at, front.size(), front) == 0 ? at : std::string::npos)
                    : written.find("\n" + front, at);
            EXPECT_NE(found, std::string::npos) << front << " not after " << at << ":\n" << written;
            if (found != std::string::npos) at = found + front.size();
        }
        if (*c.absent) {
            EXPECT_EQ(written.find(c.absent), std::string::npos) << written;
        }
        const std::string notice = LastPageHtml(Trace(), "history:");
        EXPECT_NE(notice.find(c.notice + path), std::string::npos) << notice;
    }
}

// The history's part of the settings dialog, set with the keys and OK: the limit keeps the
// newest words only, the switch turned off keeps no more; both kept in the config file and in
// force at once, without a restart.
TEST_F(KeptWordsSession, TheDialogsLimitAndSwitchRuleTheHistoryAtOnce) {
    StartWithWindow();
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    LookUpAndKeep("hello");
    LookUpAndKeep("world");
    LookUpAndKeep("water");

    std::string dialog = OpenSettings();
    ASSERT_FALSE(dialog.empty()) << "no settings dialog";
    Tabs(kTabsToHistoryLimit);
    Keys({"ctrl+a"});
    Type("2");
    Keys({"Tab"});
    ClickOk(dialog);
    ASSERT_TRUE(WaitUntilClosed(dialog));
    EXPECT_NE(Config().find("HistoryLimit=2\n"), std::string::npos) << Config();
    // The shortcut box was passed through, its key kept.
    EXPECT_NE(Config().find("ShortcutKey=Ctrl + Alt + Z\n"), std::string::npos) << Config();
    LookUpAndKeep("light");
    EXPECT_TRUE(PollUntil([&] { return Stored("history") == "light\nwater\n"; }, 5000))
        << Stored("history");

    dialog = OpenSettings();
    ASSERT_FALSE(dialog.empty()) << "no settings dialog";
    Tabs(kTabsToKeepHistory);
    Keys({"space"});
    ClickOk(dialog);
    ASSERT_TRUE(WaitUntilClosed(dialog));
    EXPECT_NE(Config().find("KeepHistory=0\n"), std::string::npos) << Config();
    LookUp("house");
    Pause(1000);
    EXPECT_EQ(Stored("history"), "light\nwater\n");
    ShowKeptWords();
    EXPECT_FALSE(Lists(LastKeptWordsPage().history, "house"));
    EXPECT_TRUE(program.Running()) << "restarted for a change that needs none";
}

// The clear button asks first: No leaves the history, Yes empties it at once, the favourites
// kept, and a Cancel of the dialog afterwards does not bring it back.
TEST_F(KeptWordsSession, TheClearButtonEmptiesTheHistoryOnceConfirmed) {
    StartWithWindow();
    ASSERT_TRUE(WaitForPage("page:welcome.htm"));
    LookUpAndKeep("hello");
    LookUpAndKeep("world");
    Keys({"ctrl+d"});
    ASSERT_TRUE(PollUntil([&] { return Stored("favourites") == "world\n"; }, 5000));
    const std::string config = Config();

    const std::string dialog = OpenSettings();
    ASSERT_FALSE(dialog.empty()) << "no settings dialog";
    Tabs(kTabsToClearHistory);
    const struct {
        const char* answer;
        std::vector<std::string> keys;  // No is the question's default
        const char* history;
    } cases[] = {
        {"No", {"Return"}, "world\nhello\n"},
        {"Yes", {"Right", "Return"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        FocusWindow(dialog);
        Keys({"space"});
        const std::string question = WaitForWindow("История");
        ASSERT_FALSE(question.empty()) << "no question";
        FocusWindow(question);
        Keys(c.keys);
        ASSERT_TRUE(WaitUntilClosed(question));
        Pause(300);
        EXPECT_EQ(Stored("history"), c.history);
        EXPECT_EQ(Stored("favourites"), "world\n");
    }
    FocusWindow(dialog);
    Keys({"Escape"});
    ASSERT_TRUE(WaitUntilClosed(dialog));
    EXPECT_EQ(Stored("history"), "");
    EXPECT_EQ(Config(), config);
    ShowKeptWords();
    const KeptWordsPage page = LastKeptWordsPage();
    EXPECT_NE(page.history.find("Историята е празна."), std::string::npos) << page.history;
    EXPECT_TRUE(Lists(page.favourites, "world"));
}

}  // namespace
