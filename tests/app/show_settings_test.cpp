// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog as the application runs it: the record, the store and the restart.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

#include "app/orv_app.h"
#include "gui_test.h"
#include "lookup/shelf.h"
#include "settings/autostart.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "settings/user_paths.h"
#include "ui/hotkey_entry.h"
#include "ui/settings_dialog.h"

namespace {

// ShowSettings on the application's record, with the store and the restart watched.
class ShowSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config = wxGetApp().SettingsStore();
        config->DeleteAll();
        config->Flush();
        OrvApp& app = wxGetApp();
        app.ReadSettings();
        app.SetRestartHooks([this](const wxString& executable) { launched.push_back(executable); },
                            [this] { ++exits; });
    }
    void TearDown() override {
        OrvApp& app = wxGetApp();
        app.SetRestartHooks([](const wxString&) {}, [] {});
        config->DeleteAll();
        config->Flush();
        app.ReadSettings();
    }

    // Runs ShowSettings; action drives the dialog once it is shown.
    void Show(const std::function<void(SettingsDialog&)>& action) {
        bool acted = false;
        WhenModalDialogShown([&](wxDialog& shown) {
            auto* dialog = dynamic_cast<SettingsDialog*>(&shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetTitle(), wxString::FromUTF8("Настройки"));
            EXPECT_EQ(dialog->GetName(), "hotkeyDlg");
            acted = true;
            action(*dialog);
        });
        wxGetApp().ShowSettings();
        EXPECT_TRUE(acted);
    }
    static void Click(wxWindow* window) {
        wxUIActionSimulator sim;
        sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(8, 8));
        PumpEventsFor(50);
        sim.MouseClick();
    }
    static void ClickButton(SettingsDialog& dialog, int id) {
        wxWindow* button = dialog.FindWindow(id);
        ASSERT_NE(button, nullptr);
        Click(button);
    }

    ConfigFile* config = nullptr;
    std::vector<wxString> launched;
    int exits = 0;
};

TEST_F(ShowSettingsTest, OkWithoutChangeNeitherSavesNorRestarts) {
    Show([](SettingsDialog& dialog) { ClickButton(dialog, wxID_OK); });
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(config->HasEntry("MouseGestures"));
    EXPECT_FALSE(config->HasEntry("ShortcutKey"));
}

TEST_F(ShowSettingsTest, ToggledBoxAndOkSavesAndRestarts) {
    Show([](SettingsDialog& dialog) {
        Click(dialog.MonitorClipboardBox());
        PumpEventsUntil([&] { return dialog.MonitorClipboardBox()->GetValue(); }, 2000);
        ClickButton(dialog, wxID_OK);
    });
    ASSERT_EQ(launched.size(), 1u);
    OrvApp& app = wxGetApp();
    EXPECT_EQ(launched[0], app.Executable());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(wxGetApp().CurrentSettings().monitorClipboard);
    long stored = -1;
    EXPECT_TRUE(config->Read("MonitorClipboard", &stored));
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(config->Read("MouseGestures", &stored));
    EXPECT_EQ(stored, 1);
    wxString key;
    EXPECT_TRUE(config->Read("ShortcutKey", &key));
    EXPECT_EQ(key, "Ctrl + Alt + Z");
}

TEST_F(ShowSettingsTest, BackspaceAndOkSavesAClearedKey) {
    Show([](SettingsDialog& dialog) {
        wxUIActionSimulator sim;
        sim.MouseMove(dialog.HotkeyBox()->GetScreenRect().GetPosition() + wxPoint(5, 5));
        dialog.HotkeyBox()->SetFocus();
        PumpEventsUntil([&] { return dialog.HotkeyBox()->HasFocus(); }, 2000);
        sim.Char(WXK_BACK);
        PumpEventsUntil([&] { return dialog.HotkeyBox()->GetValue() == " "; }, 2000);
        ClickButton(dialog, wxID_OK);
    });
    EXPECT_EQ(launched.size(), 1u);
    wxString key;
    EXPECT_TRUE(config->Read("ShortcutKey", &key));
    EXPECT_EQ(key, " ");
    EXPECT_EQ(wxGetApp().CurrentSettings().hotkey, Hotkey());
}

TEST_F(ShowSettingsTest, CancelAfterAChangeDoesNothing) {
    Show([](SettingsDialog& dialog) {
        Click(dialog.MouseGesturesBox());
        PumpEventsUntil([&] { return !dialog.MouseGesturesBox()->GetValue(); }, 2000);
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(wxGetApp().CurrentSettings().mouseGestures);
    EXPECT_FALSE(config->HasEntry("MouseGestures"));
}

TEST_F(ShowSettingsTest, OnlineServiceAndStartWithSessionBoxes) {
    const wxString entry = AutostartEntryPath(wxPathOnly(CurrentUserPaths().configDir));
    if (wxFileExists(entry)) wxRemoveFile(entry);
    // A new user: both off, and the dialog says so.
    Show([](SettingsDialog& dialog) {
        EXPECT_FALSE(dialog.OnlineServiceBox()->GetValue());
        EXPECT_FALSE(dialog.StartWithSessionBox()->GetValue());
        Click(dialog.OnlineServiceBox());
        PumpEventsUntil([&] { return dialog.OnlineServiceBox()->GetValue(); }, 2000);
        Click(dialog.StartWithSessionBox());
        PumpEventsUntil([&] { return dialog.StartWithSessionBox()->GetValue(); }, 2000);
        ClickButton(dialog, wxID_OK);
    });
    // The service is a setting of the record, taken up by the restart.
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_TRUE(wxGetApp().CurrentSettings().onlineService);
    bool stored = false;
    EXPECT_TRUE(config->Read("OnlineService", &stored));
    EXPECT_TRUE(stored);
    // The autostart entry runs this program, hidden.
    ASSERT_TRUE(StartsWithSession(entry));
    wxString text;
    wxFFile file(entry);
    ASSERT_TRUE(file.ReadAll(&text, wxConvUTF8));
    EXPECT_EQ(text, AutostartEntryText(wxGetApp().Executable()));

    // Shown as it is now; unticked, the entry goes and nothing needs a restart.
    launched.clear();
    Show([](SettingsDialog& dialog) {
        EXPECT_TRUE(dialog.OnlineServiceBox()->GetValue());
        EXPECT_TRUE(dialog.StartWithSessionBox()->GetValue());
        Click(dialog.StartWithSessionBox());
        PumpEventsUntil([&] { return !dialog.StartWithSessionBox()->GetValue(); }, 2000);
        ClickButton(dialog, wxID_OK);
    });
    EXPECT_FALSE(wxFileExists(entry));
    EXPECT_TRUE(launched.empty());
}

// A host named by hand in the config file means the service is on, and the box says so; the
// box unticked turns it off for the next copy, however the host stays.
TEST_F(ShowSettingsTest, ANamedServiceHostTicksTheOnlineBoxAndUntickingItTurnsTheServiceOff) {
    config->Write("ServiceHost", "127.0.0.1:18080");
    config->Flush();
    OrvApp& app = wxGetApp();
    app.ReadSettings();
    Show([](SettingsDialog& dialog) {
        EXPECT_TRUE(dialog.OnlineServiceBox()->GetValue());
        Click(dialog.OnlineServiceBox());
        PumpEventsUntil([&] { return !dialog.OnlineServiceBox()->GetValue(); }, 2000);
        ClickButton(dialog, wxID_OK);
    });
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_FALSE(app.CurrentSettings().onlineService);
    // What the next copy reads.
    app.ReadSettings();
    EXPECT_FALSE(app.CurrentSettings().onlineService);
    EXPECT_EQ(app.CurrentSettings().serviceHost, "127.0.0.1:18080");

    launched.clear();
    Show([](SettingsDialog& dialog) {
        EXPECT_FALSE(dialog.OnlineServiceBox()->GetValue());
        Click(dialog.OnlineServiceBox());
        PumpEventsUntil([&] { return dialog.OnlineServiceBox()->GetValue(); }, 2000);
        ClickButton(dialog, wxID_OK);
    });
    EXPECT_EQ(launched.size(), 1u);
    app.ReadSettings();
    EXPECT_TRUE(app.CurrentSettings().onlineService);
}

}  // namespace

// The dictionaries' list: a row chosen with the keyboard, moved up with the button, saved as
// the order the next copy reads.
TEST_F(ShowSettingsTest, ADictionaryMovedUpIsSavedInItsNewPlace) {
    OrvApp& app = wxGetApp();
    // A dictionary of the user's own beside the installed ones: at least two to order.
    const wxString userDictionaries = app.UserDir() + "/dictionaries";
    ASSERT_TRUE(wxDirExists(userDictionaries) || wxMkdir(userDictionaries));
    const wxString installed = app.AppDir() + "/dictionaries/en_bg";
    ASSERT_TRUE(wxCopyFile(installed + ".index", userDictionaries + "/mine.index"));
    ASSERT_TRUE(wxCopyFile(installed + ".txt", userDictionaries + "/mine.txt"));
    Shelf expected = FindDictionaries(DictionaryDirectories(app.AppDir(), app.UserDir()));
    ASSERT_GE(expected.size(), 2u);
    std::swap(expected[0], expected[1]);

    Show([](SettingsDialog& dialog) {
        wxCheckListBox* list = dialog.DictionaryList();
        ASSERT_NE(list, nullptr);
        // On the first row's text, clear of its tick box; then one row down.
        wxUIActionSimulator sim;
        sim.MouseMove(list->GetScreenRect().GetPosition() + wxPoint(list->GetSize().x / 2, 8));
        PumpEventsFor(50);
        sim.MouseClick();
        PumpEventsUntil([&] { return list->HasFocus(); }, 2000);
        sim.Char(WXK_DOWN);
        PumpEventsUntil([&] { return list->GetSelection() == 1; }, 2000);
        ClickButton(dialog, wxID_UP);
        PumpEventsUntil([&] { return list->GetSelection() == 0; }, 2000);
        ClickButton(dialog, wxID_OK);
    });
    wxRemoveFile(userDictionaries + "/mine.index");
    wxRemoveFile(userDictionaries + "/mine.txt");
    EXPECT_EQ(launched.size(), 1u);
    wxString stored;
    EXPECT_TRUE(config->Read("Dictionaries", &stored));
    EXPECT_EQ(stored, DictionaryOrderText(expected));
    EXPECT_EQ(app.CurrentSettings().dictionaries, stored);
}
