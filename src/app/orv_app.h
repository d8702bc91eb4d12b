// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: start-up in a fixed order, shutdown, restart, and the one place that
// serves what the rest of the program asks of the application. It creates the long-lived
// objects (platform, skin, advert slot, resident window, main window, command server) and hands
// them to whoever needs them.
#pragma once

#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "application/application.h"
#include "lookup/lookup.h"
#include "settings/settings.h"
#include "speech/speech.h"

class AdvertSlot;
class ConfigFile;
class HistoryStore;
class InstanceLock;
class MainWindow;
class MouseGesturesThread;
class OrvResident;
class OrvServer;
class OrvTrayIcon;
class Platform;
class Skin;
struct OldUserPaths;
struct UserPaths;

class OrvApp : public wxApp, public Application {
  public:
    OrvApp();
    ~OrvApp() override;
    bool OnInit() override;
    int OnExit() override;
    void OnFatalException() override;

    bool Translate(const wxString& text) override;
    bool TranslateAt(const wxString& text, const wxPoint& point) override;
    void RaiseMainWindow() override;
    void ShowMainWindow() override;
    void ShowSelectionUnreadable() override;
    void MinimizeMainWindow() override;
    void MainWindowBack() override;
    void MainWindowForward() override;
    void Restart() override;
    void Quit() override;
    void ShowSettings() override;
    void ShowHistoryPage() override;
    void ReportMissingWord(const wxString& word) override;
    bool IsUpdateAvailable() const override { return m_updateAvailable; }
    void Speak(const wxString& text, SpeechLanguage language) override;
    bool IsSpeechOn() const override { return m_settings.speech; }

    // The start-up steps, in the order OnInit takes them. True when a running copy holds the
    // single-instance lock, or, when the lock cannot be used at all (reported on stderr), when a
    // running copy took `word` (or the request to show itself) on the command socket.
    bool IsAnotherInstanceRunning(const wxString& word);
    // The user's config file as the one settings store of the run (the files of the old places
    // moved over first); every reader and writer of a setting is handed it from here.
    void OpenSettingsStore();
    // The settings record from the store; the application's tests read it again after changing
    // the store.
    void ReadSettings();
    void LoadUserId();
    void SetUpDirectories();
    // The service's address and the installation id, for every later service thread.
    void SetUpOnlineService();
    void StartUpdateCheck();
    void StartMouseGestures();
    // What the window's first picture does not need (the update check, the advert fetch, the
    // tray icon, the gesture thread) waits until the main window has painted, so that the user
    // sees it sooner; without a window, until the event loop runs. The second call does nothing.
    void StartAfterFirstPaint();
    void StartTheRest();
    // The history file in the user's data directory; a damaged one is set aside with a message
    // and a fresh one started. Without one the program runs and keeps nothing.
    void OpenHistory();
    // The settings record's history switch and limit, given to the open store.
    void ApplyHistorySettings();
    void ClearHistory();
    HistoryStore* History() const { return m_history.get(); }

    // The installed data (skins, dictionaries), the program's own real path, the user's data,
    // as SetUpDirectories found them; the application's tests set their own.
    const wxString& AppDir() const { return m_appDir; }
    const wxString& Executable() const { return m_executable; }
    const wxString& UserDir() const { return m_userDir; }
    const wxString& UserId() const { return m_userId; }
    const Settings& CurrentSettings() const { return m_settings; }
    // The store OpenSettingsStore opened (none before); the application's tests give their own.
    ConfigFile* SettingsStore() const { return m_store.get(); }
    void SetSettingsStore(std::unique_ptr<ConfigFile> store);
    void SetAppDir(const wxString& dir) { m_appDir = dir; }
    void SetExecutable(const wxString& path) { m_executable = path; }
    void SetUserDir(const wxString& dir) { m_userDir = dir; }

    // The single-instance lock, held from IsAnotherInstanceRunning until Restart or exit.
    bool HoldsInstanceLock() const { return m_instanceLock != nullptr; }
    void SetInstanceLock(std::unique_ptr<InstanceLock> lock);
    // True when OnInit ended because a running copy took over the request.
    bool HandedOver() const { return m_handedOver; }

    // How Restart starts the new copy (given the executable's path) and ends this one. Empty
    // means the real thing: an asynchronous launch without a shell, then Exit. The application's
    // own tests set them to watch a restart without ending the test run.
    void SetRestartHooks(std::function<void(const wxString& executable)> launcher,
                         std::function<void()> exit);

  private:
    wxString m_appDir;
    wxString m_executable;
    wxString m_userDir;
    wxString m_userId;
    std::unique_ptr<InstanceLock> m_instanceLock;
    // The request already went over the command socket while the lock was looked at.
    bool m_handedOverBySocket = false;
    bool m_handedOver = false;
    std::function<void(const wxString& executable)> m_restartLauncher;
    std::function<void()> m_restartExit;

    Platform* m_platform = nullptr;
    // The config file, read once; the settings record, the installation id and the main window's
    // position are kept in it.
    std::unique_ptr<ConfigFile> m_store;
    // Read at start-up; the resident window and the settings dialog work with it.
    Settings m_settings;
    // Not open until OnInit opens the installed one; the windows look words up in it.
    Lookup m_lookup;
    std::unique_ptr<Skin> m_skin;
    // The words shown and marked; null when no store could be opened. The windows get it in
    // their context and record into it.
    std::unique_ptr<HistoryStore> m_history;
    // Shared with the advert fetches that are still running.
    std::shared_ptr<AdvertSlot> m_adverts;
    std::unique_ptr<OrvServer> m_ipcServer;
    OrvResident* m_resident = nullptr;
    std::unique_ptr<MainWindow> m_mainWindow;
    // Docks in the desktop's notification area whenever there is one.
    std::unique_ptr<OrvTrayIcon> m_trayIcon;
    // Samples the cursor for the resident window; stopped before the window goes.
    std::unique_ptr<MouseGesturesThread> m_gestureThread;
    // Made on the first word to speak; its worker is joined when it goes (at exit, or when
    // speech is switched off).
    std::unique_ptr<Speaker> m_speaker;
    bool m_restStarted = false;
    // Starts the rest when no paint comes (a window the desktop keeps covered).
    std::unique_ptr<wxTimer> m_restTimer;
    // Written once by the update-check thread, read by the status strip.
    std::atomic<bool> m_updateAvailable{false};
};

wxDECLARE_APP(OrvApp);

// The single-instance lock's file name, in the user's runtime directory.
extern const char kInstanceLockName[];

// The user's config file (paths.configFile) as a store, after moving the files of the old places
// over once. Each problem of the move, and a file the store refuses, is reported (console and
// log). Called in start-up before anything reads a setting.
std::unique_ptr<ConfigFile> OpenUserConfigFile(const UserPaths& paths,
                                               const OldUserPaths& oldPaths);
