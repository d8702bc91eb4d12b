// SPDX-License-Identifier: GPL-3.0-or-later
// One headless compositor session of the Wayland lab (lab/, see its README) for a test: the
// compositor, the native GTK app with its word selected, orvik as the desktop's X11 client, a
// virtual keyboard on sway's seat, and what a compositor key binding runs. Everything in it runs
// as the unprivileged lab user in a private namespace, and is stopped when the object goes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "fake_portal_bus.h"
#include "temp_dir.h"

class LabSession {
  public:
    // Why this machine cannot run the lab at all (not root, no namespaces, no compositor), or
    // empty when it can.
    static std::string CannotRun();

    // A program of the build tree (ORVIK_BUILD_DIR).
    static std::string Built(const std::string& name);

    explicit LabSession(const std::string& compositor);
    ~LabSession();
    LabSession(const LabSession&) = delete;
    LabSession& operator=(const LabSession&) = delete;

    // Starts the session; false with the reason in Error().
    bool Start();
    const std::string& Error() const { return m_error; }
    // The session's run folder: the lab user's HOME is home/ in it, its XDG_RUNTIME_DIR is it.
    const std::string& RunDir() const { return m_run; }

    // Runs a command as the lab user in the session, to its end; its exit status.
    int Run(const std::vector<std::string>& command, std::string* output = nullptr,
            int timeoutMs = 20000);
    // Starts one that keeps running, its output to outputFile (stopped with the session).
    bool Spawn(ChildProcess& process, const std::vector<std::string>& command,
               const std::string& outputFile = "");

    // The native app (GTK on Wayland) with text, focused; then, on sway, an input serial so
    // that its selection claims are taken.
    bool StartNativeApp(const std::string& text);
    // Sends the app a command ("select WORD", "copy", "focus", ...) and waits for it to be done.
    bool AppDo(const std::string& command);
    // The app's log, and its number of lines (a mark to look after).
    std::string AppLog() const;
    std::size_t AppLogLines() const;
    // Whether the app lost the focus after the mark (an "activated=False" line after it).
    bool AppLostFocusSince(std::size_t mark) const;
    // The app's own selection, as it last logged it.
    std::string AppSelection() const;

    // orvik, resident, with its page trace in the run folder and the configuration given
    // (lines of its config file); waits until it answers on its command socket. With a portal
    // started, orvik's session bus is the portal's.
    bool StartOrvik(const std::string& config = "");
    // The addresses of the pages orvik has shown so far, in order.
    std::vector<std::string> Pages() const;
    std::string Trace() const;
    // Runs orvik-msg with args in the session.
    int Msg(const std::vector<std::string>& args);

    // sway only: a virtual keyboard on the seat for the rest of the session.
    bool StartKeyboard();
    // Presses keys ("Ctrl+Alt+o") on it; true once the compositor has taken them.
    bool Press(const std::string& keys);
    // sway only: binds keys to run command (through a script file, as a user's binding would).
    bool Bind(const std::string& keys, const std::vector<std::string>& command);

    // A session bus in the session with the stand-in for the desktop portal's global shortcuts
    // on it (FakePortalBus, the portal in one of its modes).
    bool StartPortal(const std::string& mode);
    // What the stand-in portal was asked: one JSON object a line.
    std::string PortalCalls() const;
    // The portal emits Activated for the shortcut id in its open sessions.
    bool PortalPress(const std::string& shortcutId);

  private:
    Environment LabEnv() const;
    std::string Kit(const std::string& file) const;

    std::string m_compositor;
    TempDir m_labDir{0755};
    std::string m_run;
    std::string m_error;
    bool m_started = false;
    ChildProcess m_app;
    ChildProcess m_orvik;
    ChildProcess m_keyboard;
    std::unique_ptr<FakePortalBus> m_portal;
    int m_keyboardInput = -1;
    std::size_t m_keyboardAnswers = 0;
};
