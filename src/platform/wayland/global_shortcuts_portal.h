// SPDX-License-Identifier: GPL-3.0-or-later
// The system-wide shortcut on Wayland desktops that offer it through the desktop portal
// (org.freedesktop.portal.GlobalShortcuts on the session bus): a Wayland compositor passes no key
// to an X11 grab while a Wayland window has the focus, so the compositor itself has to be asked.
//
// Everything runs on the GLib main loop of the thread that calls Start (the GUI thread under
// wxWidgets), asynchronously: start-up never waits for the bus or for the portal's dialog in
// which the user confirms or changes the key. No X11 or Wayland type is involved.
#pragma once

#include <functional>
#include <memory>
#include <string>

class GlobalShortcutsPortal {
  public:
    enum class State {
        Stopped,      // not started, or stopped
        Starting,     // waiting for the bus, the portal, the session or the binding
        Bound,        // the portal has bound the shortcut: presses arrive
        Unavailable,  // no session bus, no portal with global shortcuts, or the user refused
    };
    using ActivatedHandler = std::function<void()>;
    using StateHandler = std::function<void(State)>;

    GlobalShortcutsPortal();
    ~GlobalShortcutsPortal();
    GlobalShortcutsPortal(const GlobalShortcutsPortal&) = delete;
    GlobalShortcutsPortal& operator=(const GlobalShortcutsPortal&) = delete;

    // Asks the portal for a session and binds one shortcut in it, proposing trigger (in the
    // portal's trigger notation, see TriggerFor; empty lets the user choose). Each press is
    // delivered to onActivated; every change of state to onState, when given. A running binding
    // is stopped first. Returns false, with the state Unavailable, when there is no session bus
    // to ask; otherwise the answer comes later through onState.
    bool Start(const std::string& trigger, const std::string& description,
               ActivatedHandler onActivated, StateHandler onState = nullptr);
    // Closes the portal session; no handler is called afterwards.
    void Stop();

    State GetState() const;
    // How the portal says the shortcut is pressed (its trigger description), once bound; empty
    // when it did not say.
    std::string BoundTrigger() const;

    // The trigger for modifiers (an or of ShortcutModifier) and a key 'A'..'Z' or '0'..'9', as
    // the portal's trigger notation writes it: "CTRL+ALT+z". Empty for any other key.
    static std::string TriggerFor(unsigned modifiers, char key);

  private:
    struct Session;
    std::shared_ptr<Session> m_session;
};
