// The application object: start-up in a fixed order, shutdown, restart, and the one place that
// serves what the rest of the program asks of the application. It creates the long-lived
// objects (platform, skin, advert slot, resident window, main window, command server) and hands
// them to whoever needs them.
#pragma once

#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <atomic>
#include <functional>
#include <memory>

#include "application/application.h"

class AdvertSlot;
class MainWindow;
class MouseGesturesThread;
class OrvResident;
class OrvServer;
class Platform;
class Skin;
class wxSingleInstanceChecker;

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
    void MinimizeMainWindow() override;
    void MainWindowBack() override;
    void MainWindowForward() override;
    void Restart() override;
    void Quit() override;
    void ShowSettings() override;
    void ReportMissingWord(const wxString& word) override;
    bool IsUpdateAvailable() const override { return m_updateAvailable; }

    // The start-up steps, in the order OnInit takes them.
    bool IsAnotherInstanceRunning();
    void LoadUserId();
    void SetUpDirectories();
    // The service's address and the installation id, for every later service thread.
    void SetUpOnlineService();
    void StartUpdateCheck();
    void StartMouseGestures();

    wxString m_appDir;
    wxString m_userDir;
    wxString m_userId;
    wxSingleInstanceChecker* m_instanceChecker = nullptr;

    // How Restart starts the new copy (given the executable's path) and ends this one. Empty
    // means the real thing: an asynchronous launch without a shell, then Exit. The application's
    // own tests replace them to watch a restart without ending the test run.
    std::function<void(const wxString& executable)> m_restartLauncher;
    std::function<void()> m_restartExit;

  private:
    Platform* m_platform = nullptr;
    std::unique_ptr<Skin> m_skin;
    // Shared with the advert fetches that are still running.
    std::shared_ptr<AdvertSlot> m_adverts;
    std::unique_ptr<OrvServer> m_ipcServer;
    OrvResident* m_resident = nullptr;
    std::unique_ptr<MainWindow> m_mainWindow;
    MouseGesturesThread* m_gestureThread = nullptr;
    // Written once by the update-check thread, read by the status strip.
    std::atomic<bool> m_updateAvailable{false};
};

wxDECLARE_APP(OrvApp);

// Puts the per-user config file and data directory where the XDG base directories say. Called
// first thing in start-up, before anything reads the config store.
void UseXdgFileLayout();

// The directory of the running executable: the named environment variable when set, the
// directory of an absolute argv0, argv0 relative to cwd, or argv0 found on PATH; else empty.
wxString FindAppPath(const wxString& argv0, const wxString& cwd, const wxString& variableName);
