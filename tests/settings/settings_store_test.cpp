// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <memory>
#include <optional>
#include <string>

#include "settings/config_file.h"
#include "settings/frame_position.h"
#include "settings/settings.h"
#include "settings/user_id.h"
#include "temp_dir.h"

namespace {

// A config store in a file of its own temporary directory.
class SettingsStoreTest : public ::testing::Test {
  protected:
    // googletest builds a new fixture for each test, so each gets its own directory. No file is
    // created here: a test that skips WriteStore starts without a store.
    void SetUp() override {
        dir = m_dir.Path();
        path = dir + "/orvik.conf";
    }

    // Mode "w" truncates, so a table row wholly replaces the store of the row before. The
    // temporary wxFFile closes at the end of the statement, which puts the text on disk before a
    // following Open(). A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
    void WriteStore(const char* text) { ASSERT_TRUE(wxFFile(path, "w").Write(wxString(text))); }
    wxString ReadStore() {
        wxString text;
        wxFFile file(path, "r");
        if (file.IsOpened()) file.ReadAll(&text);
        return text;
    }
    std::unique_ptr<ConfigFile> Open() { return std::make_unique<ConfigFile>(path); }
    // Load() takes no argument and gets its store from the config pointer, so that is set first.
    // The returned Settings still holds the raw pointer for Save(), so the caller's ConfigFile
    // must outlive it.
    Settings LoadFrom(ConfigFile* config) {
        Settings settings;
        settings.config = config;
        EXPECT_TRUE(settings.Load());
        return settings;
    }

    TempDir m_dir;
    wxString dir, path;
};

Hotkey Key(bool ctrl, bool alt, bool shift, int key) {
    Hotkey h;
    h.ctrl = ctrl;
    h.alt = alt;
    h.shift = shift;
    h.keyCode = key;
    return h;
}

TEST_F(SettingsStoreTest, LoadTable) {
    struct Case {
        const char* store;
        bool mouseGestures, monitorClipboard;
        Hotkey hotkey;
        bool onlineService = false;  // off unless the user chose it
    };
    // Two kinds of bad value end differently. A switch that cannot be read, such as
    // MouseGestures=maybe, gets its default, but a shortcut that is present and not accepted, such
    // as Ctrl + Z with its single modifier, loads as an empty Hotkey and not as Ctrl + Alt + Z.
    // Rows with four values take onlineService = false from the struct.
    const Case cases[] = {
        {"", true, false, Key(true, true, false, 'Z')},  // defaults
        {"MouseGestures=0\nMonitorClipboard=1\nShortcutKey=Ctrl + Shift + Q\n", false, true,
         Key(true, false, true, 'Q')},
        {"MouseGestures=1\nMonitorClipboard=0\nShortcutKey=ctrl+alt+z\n", true, false,
         Key(true, true, false, 'Z')},
        {"ShortcutKey=Ctrl + Z\n", true, false, Hotkey()},
        {"ShortcutKey=\" \"\n", true, false, Hotkey()},  // a cleared key stays cleared
        {"MouseGestures=maybe\nMonitorClipboard=perhaps\n", true, false,
         Key(true, true, false, 'Z')},  // unreadable values fall back to the defaults
        {"[Other]\nMouseGestures=0\n", true, false, Key(true, true, false, 'Z')},  // root only
        {"OnlineService=1\n", true, false, Key(true, true, false, 'Z'), true},
        {"OnlineService=yes please\n", true, false, Key(true, true, false, 'Z')},  // stays off
        // A host named by hand is consent, until the user says otherwise in the settings.
        {"ServiceHost=127.0.0.1:18080\n", true, false, Key(true, true, false, 'Z'), true},
        {"ServiceHost=127.0.0.1:18080\nOnlineService=0\n", true, false, Key(true, true, false, 'Z'),
         false},
        {"ServiceHost=  \n", true, false, Key(true, true, false, 'Z'), false},
    };
    for (const Case& c : cases) {
        WriteStore(c.store);
        auto config = Open();
        const Settings s = LoadFrom(config.get());
        EXPECT_EQ(s.mouseGestures, c.mouseGestures) << c.store;
        EXPECT_EQ(s.monitorClipboard, c.monitorClipboard) << c.store;
        EXPECT_EQ(s.hotkey, c.hotkey) << c.store;
        EXPECT_EQ(s.onlineService, c.onlineService) << c.store;
    }
}

// Load must only read. A stored default would look like a choice of the user: OnlineService=0, for
// one, would outweigh a ServiceHost added later.
TEST_F(SettingsStoreTest, DefaultsAreNotWrittenBack) {
    auto config = Open();
    LoadFrom(config.get());
    config->Flush();
    EXPECT_FALSE(config->HasEntry("MouseGestures"));
    EXPECT_FALSE(config->HasEntry("ShortcutKey"));
    EXPECT_FALSE(config->HasEntry("OnlineService"));
}

TEST_F(SettingsStoreTest, SaveWritesIntegersAndTextAndReadsBack) {
    {
        auto config = Open();
        Settings s = LoadFrom(config.get());
        // All four values differ from their defaults, so one that Save left out would load as the
        // default and fail below.
        s.mouseGestures = false;
        s.monitorClipboard = true;
        s.hotkey = Key(true, false, true, 'Q');
        s.onlineService = true;
        EXPECT_TRUE(s.Save());
    }
    const wxString text = ReadStore();
    EXPECT_TRUE(text.Contains("MouseGestures=0")) << text;
    EXPECT_TRUE(text.Contains("MonitorClipboard=1")) << text;
    EXPECT_TRUE(text.Contains("ShortcutKey=Ctrl + Shift + Q")) << text;

    auto config = Open();
    const Settings back = LoadFrom(config.get());
    EXPECT_FALSE(back.mouseGestures);
    EXPECT_TRUE(back.monitorClipboard);
    EXPECT_EQ(back.hotkey, Key(true, false, true, 'Q'));
    EXPECT_TRUE(back.onlineService);
}

// A choice is written once it goes against what the host alone means; each row saved and read
// back as the next start reads it.
TEST_F(SettingsStoreTest, OnlineChoiceIsWrittenOnceItGoesAgainstTheHost) {
    // A ServiceHost alone means on, no host means off. Row one: the host gives on, the choice is
    // off, so "0" is written. Row three: both are on, so no entry appears. Row five: an entry
    // already there is changed to "0" and not removed, although a store without a host means off
    // anyway.
    const struct {
        const char* store;
        bool chosen;
        const char* written;  // "OnlineService" afterwards, or null for none
    } cases[] = {
        {"ServiceHost=127.0.0.1:18080\n", false, "0"},
        {"ServiceHost=127.0.0.1:18080\nOnlineService=0\n", true, "1"},
        {"ServiceHost=127.0.0.1:18080\n", true, nullptr},  // the host alone says so
        {"", true, "1"},
        {"OnlineService=1\n", false, "0"},
        {"", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.store) + (c.chosen ? " ticked" : " unticked"));
        WriteStore(c.store);
        {
            auto config = Open();
            Settings s = LoadFrom(config.get());
            s.onlineService = c.chosen;
            EXPECT_TRUE(s.Save());
        }
        auto config = Open();
        wxString written;
        // Read returns whether the key exists, so this compares presence with the row's null or
        // non-null text.
        EXPECT_EQ(config->Read("OnlineService", &written), c.written != nullptr);
        if (c.written) EXPECT_EQ(written, c.written);
        EXPECT_EQ(LoadFrom(config.get()).onlineService, c.chosen);
        // The host is the user's own line: never written, never dropped.
        EXPECT_EQ(ReadStore().Contains("ServiceHost=127.0.0.1:18080"),
                  wxString(c.store).Contains("ServiceHost"));
    }
}

TEST_F(SettingsStoreTest, FramePositionNeedsBothCoordinates) {
    // One coordinate alone, or one that is not a number, gives no position at all. Negative values
    // are valid, and a missing PositionChosen reads as false.
    const struct {
        const char* store;
        bool found;
        wxPoint at;
        bool chosenByUser;
    } cases[] = {
        {"", false, {}, false},
        {"posx=300\n", false, {}, false},
        {"posx=300\nposy=-20\n", true, {300, -20}, false},
        {"posx=300\nposy=200\nPositionChosen=1\n", true, {300, 200}, true},
        {"posx=300\nposy=high\n", false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        WriteStore(c.store);
        auto config = Open();
        const std::optional<FramePosition> position = ReadFramePosition(*config);
        ASSERT_EQ(position.has_value(), c.found);
        if (!position) continue;
        EXPECT_EQ(position->at, c.at);
        EXPECT_EQ(position->chosenByUser, c.chosenByUser);
    }
    // Written at once, over and over as the user moves and closes the window.
    auto config = Open();
    // One store object writes six times while a new one reads the file after each write, so
    // WriteFramePosition has to flush before it returns. The flag alternates, true for i = 0 and
    // false for i = 1, which would expose a PositionChosen left over from the write before.
    for (int i = 0; i < 6; ++i) {
        const FramePosition written{wxPoint(7, i), i % 2 == 0};
        EXPECT_TRUE(WriteFramePosition(*config, written));
        auto back = Open();
        const std::optional<FramePosition> read = ReadFramePosition(*back);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->at, written.at);
        EXPECT_EQ(read->chosenByUser, written.chosenByUser);
    }
}

TEST_F(SettingsStoreTest, SkinIsAPlainNameOrFollowsTheDesktop) {
    // A skin name becomes a directory name below "skins", so one with path separators could lead
    // elsewhere. A refused name loads as the empty string, the same as no entry.
    const struct {
        const char* store;
        const char* skin;
    } cases[] = {
        {"", ""},
        {"Skin=dark\n", "dark"},
        {"Skin=my-skin_2\n", "my-skin_2"},
        {"Skin=../../etc\n", ""},
        {"Skin=a/b\n", ""},
        {"Skin=тъмен\n", ""},
    };
    for (const auto& c : cases) {
        WriteStore(c.store);
        auto config = Open();
        EXPECT_EQ(LoadFrom(config.get()).skin, c.skin) << c.store;
    }
    // Going back to following the desktop removes the key.
    WriteStore("Skin=dark\n");
    {
        auto config = Open();
        Settings s = LoadFrom(config.get());
        s.skin.clear();
        EXPECT_TRUE(s.Save());
    }
    EXPECT_FALSE(ReadStore().Contains("Skin")) << ReadStore();
}

TEST_F(SettingsStoreTest, HistorySettingsAreReadWithinBoundsAndSaved) {
    // A limit out of range is replaced by the default, not clamped: 1000000 is still accepted,
    // while 1000001 loads as 10000. Zero, negative and non-numeric limits go the same way.
    const struct {
        const char* store;
        bool keep;
        long limit;
    } cases[] = {
        {"", true, 10000},
        {"KeepHistory=0\nHistoryLimit=50\n", false, 50},
        {"HistoryLimit=1000000\n", true, 1000000},
        {"HistoryLimit=0\n", true, 10000},
        {"HistoryLimit=-3\n", true, 10000},
        {"HistoryLimit=1000001\n", true, 10000},
        {"HistoryLimit=many\n", true, 10000},
    };
    for (const auto& c : cases) {
        WriteStore(c.store);
        auto config = Open();
        const Settings s = LoadFrom(config.get());
        EXPECT_EQ(s.keepHistory, c.keep) << c.store;
        EXPECT_EQ(s.historyLimit, c.limit) << c.store;
    }
    {
        // The file still holds HistoryLimit=many from the last row, so Save has to replace an
        // entry here, not just add one.
        auto config = Open();
        Settings s = LoadFrom(config.get());
        s.keepHistory = false;
        s.historyLimit = 123;
        EXPECT_TRUE(s.Save());
    }
    auto config = Open();
    const Settings back = LoadFrom(config.get());
    EXPECT_FALSE(back.keepHistory);
    EXPECT_EQ(back.historyLimit, 123);
}

// A missing ShortcutKey loads as the default Ctrl + Alt + Z, so a cleared shortcut cannot be saved
// by leaving the entry out. The space keeps the entry present, and it loads as an empty Hotkey.
TEST_F(SettingsStoreTest, ClearedShortcutIsSavedAsOneSpace) {
    {
        auto config = Open();
        Settings s = LoadFrom(config.get());
        s.hotkey = Hotkey();
        EXPECT_TRUE(s.Save());
        wxString stored;
        EXPECT_TRUE(config->Read("ShortcutKey", &stored));
        EXPECT_EQ(stored, " ");
    }
    auto config = Open();
    EXPECT_EQ(LoadFrom(config.get()).hotkey, Hotkey());
}

TEST_F(SettingsStoreTest, SaveReportsAFailedFlush) {
    // Open() uses the member path, so changing it is enough. Loading still succeeds without a
    // file, as LoadFrom checks; the save fails because the directory does not exist.
    path = dir + "/missing-directory/orvik.conf";
    auto config = Open();
    Settings s = LoadFrom(config.get());
    wxLogNull quiet;
    EXPECT_FALSE(s.Save());
}

TEST_F(SettingsStoreTest, LoadSettingsKeepsTheStoreItIsGiven) {
    WriteStore("MonitorClipboard=1\nShortcutKey=Shift+Alt+k\n");
    auto config = Open();
    const Settings s = LoadSettings(*config);
    EXPECT_EQ(s.config, config.get());
    EXPECT_TRUE(s.mouseGestures);
    EXPECT_TRUE(s.monitorClipboard);
    EXPECT_EQ(s.hotkey, Key(false, true, true, 'K'));
}

TEST_F(SettingsStoreTest, UserIdTable) {
    struct Case {
        const char* name;
        const char* store;  // before
        std::time_t now;
        const char* expected;
    };
    // An id is the time, a hyphen and the number passed last. Both -5 and 2147483647 turn into
    // 4294967295, which is 2^32-1, while 2147483646 is kept as it is. A key that is present wins
    // even when its value is empty, so row three creates nothing.
    const Case cases[] = {
        {"absent: created", "", 1700000000, "1700000000-4242"},
        {"present: kept", "UserId=123-456\n", 1700000000, "123-456"},
        {"present but empty: stays empty", "UserId=\n", 1700000000, ""},
        {"time past 2^31-1", "", 2147483647, "4294967295-4242"},
        {"time before 1970", "", -5, "4294967295-4242"},
        {"last second that fits", "", 2147483646, "2147483646-4242"},
    };
    for (const Case& c : cases) {
        WriteStore(c.store);
        {
            auto config = Open();
            EXPECT_EQ(LoadOrCreateUserId(*config, c.now, 4242), c.expected) << c.name;
        }
        // Whatever was returned is what the store now holds, and was flushed to the file.
        auto config = Open();
        // Starts with a text that no row expects, so a missing entry cannot pass for the empty id
        // of row three.
        wxString stored = "(absent)";
        config->Read("UserId", &stored);
        EXPECT_EQ(stored, c.expected) << c.name;
    }
}

TEST_F(SettingsStoreTest, UserIdIsMadeOnlyOnce) {
    wxString first, second;
    {
        auto config = Open();
        first = LoadOrCreateUserId(*config, 1700000000, 1);
    }
    {
        auto config = Open();
        // The time and number differ from the first call on purpose: an id made again would read
        // 1800000000-2.
        second = LoadOrCreateUserId(*config, 1800000000, 2);
    }
    EXPECT_EQ(first, "1700000000-1");
    EXPECT_EQ(second, first);
}

}  // namespace
