#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <memory>

#include "settings/settings.h"
#include "settings/user_id.h"
#include "temp_dir.h"

namespace {

// A config store in a file of its own temporary directory.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = m_dir.Path();
        path = dir + "/orvik.conf";
    }

    void WriteStore(const char* text) { ASSERT_TRUE(wxFFile(path, "w").Write(wxString(text))); }
    wxString ReadStore() {
        wxString text;
        wxFFile file(path, "r");
        if (file.IsOpened()) file.ReadAll(&text);
        return text;
    }
    std::unique_ptr<wxFileConfig> Open() {
        return std::make_unique<wxFileConfig>("orvik", wxEmptyString, path, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE);
    }
    Settings LoadFrom(wxConfigBase* config) {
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

TEST_F(SettingsStoreTest, SkinIsAPlainNameOrFollowsTheDesktop) {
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
    path = dir + "/missing-directory/orvik.conf";
    auto config = Open();
    Settings s = LoadFrom(config.get());
    wxLogNull quiet;
    EXPECT_FALSE(s.Save());
}

TEST_F(SettingsStoreTest, LoadSettingsUsesTheDefaultStore) {
    WriteStore("MonitorClipboard=1\nShortcutKey=Shift+Alt+k\n");
    wxFileConfig* config = Open().release();
    delete wxConfigBase::Set(config);
    const Settings s = LoadSettings();
    EXPECT_EQ(s.config, config);
    EXPECT_TRUE(s.mouseGestures);
    EXPECT_TRUE(s.monitorClipboard);
    EXPECT_EQ(s.hotkey, Key(false, true, true, 'K'));
    delete wxConfigBase::Set(nullptr);
}

TEST_F(SettingsStoreTest, UserIdTable) {
    struct Case {
        const char* name;
        const char* store;  // before
        std::time_t now;
        const char* expected;
    };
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
        second = LoadOrCreateUserId(*config, 1800000000, 2);
    }
    EXPECT_EQ(first, "1700000000-1");
    EXPECT_EQ(second, first);
}

}  // namespace
