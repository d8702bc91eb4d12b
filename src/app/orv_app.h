// The application object: start-up in a fixed order, shutdown, restart, and the entry points
// through which every part of the program asks for a translation or for the main window.
#pragma once

#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class OrvResident;
class MouseGesturesThread;
class wxSingleInstanceChecker;

class OrvApp : public wxApp {
  public:
    ~OrvApp() override;
    bool OnInit() override;
    int OnExit() override;
    void OnFatalException() override;

    // Trims the text to letters; an empty result does nothing and returns false. Otherwise the
    // resident window shows its translation.
    bool Translate(const wxString& text);
    // As Translate, placing the main window near the point when the program is not active.
    bool TranslateAt(const wxString& text, const wxPoint& point);
    void RaiseMainWindow();
    void Restart();

    bool IsAnotherInstanceRunning();
    void LoadUserId();
    void StartUpdateCheck();
    void StartMouseGestures();
    void SetUpDirectories();

    OrvResident* resident = nullptr;
    MouseGesturesThread* gestureThread = nullptr;
    wxString appDir;
    wxString userDir;
    wxString userId;
    // One byte written once by the update-check thread and read by the status strip.
    volatile bool updateAvailable = false;
    wxSingleInstanceChecker* instanceChecker = nullptr;

    // How Restart starts the new copy (given the executable's path) and ends this one. Empty
    // means the real thing: an asynchronous launch without a shell, then Exit. Tests replace them
    // to watch a restart without ending the test run.
    std::function<void(const wxString& executable)> restartLauncher;
    std::function<void()> restartExit;
};

wxDECLARE_APP(OrvApp);

// Puts the per-user config file and data directory where the XDG base directories say. Called
// first thing in start-up, before anything reads the config store.
void UseXdgFileLayout();

// The directory of the running executable: the named environment variable when set, the
// directory of an absolute argv0, argv0 relative to cwd, or argv0 found on PATH; else empty.
wxString FindAppPath(const wxString& argv0, const wxString& cwd, const wxString& variableName);
