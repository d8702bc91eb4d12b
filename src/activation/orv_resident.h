// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden resident window: owns the shortcut key, watches the clipboard, runs captures and
// serves the private messages of other processes. What it captures goes to the application; it
// knows nothing of the main window.
#pragma once

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <cstdint>
#include <optional>

#include "capture_context.h"
#include "clipboard_keeper.h"

class ClipboardListener;

// The resident window's id, which is also the gesture event's id.
constexpr int kResidentWindowId = 6000;
// The id of the system-wide shortcut key.
constexpr int kShortcutId = 0xC001;
// The longest wait from the simulated copy to the end of a capture; a capture whose copy arrives
// sooner ends as soon as the copied text has been read.
constexpr int kCaptureTimeMs = 300;
// Clipboard notifications are ignored for this long after start-up and after a restore.
constexpr std::uint32_t kQuietTimeMs = 1000;

// Posted by the gesture thread (id kResidentWindowId, x in the int, y in the extra long).
extern const wxEventTypeTag<wxCommandEvent> GESTURE_EVENT;

class OrvResident : public wxFrame {
  public:
    // Registers the shortcut of the settings, creates the message window and joins the
    // clipboard watch. Everything in context outlives the window.
    explicit OrvResident(const CaptureContext& context);
    ~OrvResident() override;

    // Starts a capture with the listener, which the window then owns; dropped (and deleted)
    // while another capture runs or the last one's clipboard contents are still going back.
    void StartCapture(ClipboardListener* newListener, bool releaseShortcut);
    void OnHotKey();
    void StartGestureCapture(const wxPoint& point);
    // Callable from any thread: the capture starts on the GUI thread.
    void PostGesture(const wxPoint& point);

    // A message posted to the resident window by another process (see resident_messages.h).
    void HandleMessage(std::uint32_t message, std::int32_t x, std::int32_t y);
    // The clipboard has changed (or the watch was joined).
    void OnClipboardChanged();
    // The end of a capture.
    void OnCaptureTimer();

    // The running capture's receiver; null when idle.
    ClipboardListener* GetListener() const { return m_listener; }
    // Clipboard notifications are ignored while the tick count is below this.
    std::uint32_t GetQuietUntil() const { return m_quietUntil; }

  private:
    void OnGestureEvent(wxCommandEvent& event);
    // Where the pointer is, when the desktop says.
    std::optional<wxPoint> PointerPoint();
    void OnTimer(wxTimerEvent& event);
    void JoinClipboardWatch();
    void HandleClipboardChange();
    // Ends the running capture: the listener's OnFinish, then the clipboard put back. Called
    // with the window marked busy with the clipboard.
    void FinishCapture();
    // After a translation was shown (shown true), gives the keyboard back to the program that
    // had it when the capture began.
    void ReturnFocusIf(bool shown);

    CaptureContext m_context;
    ClipboardListener* m_listener = nullptr;
    std::uint32_t m_quietUntil = 0;
    // The clipboard change counter at the start of the running capture.
    std::uint32_t m_captureSequence = 0;
    // Another program's window that had the focus when the running capture began, or 0.
    std::uint64_t m_focusBefore = 0;
    // The clipboard's contents across a capture.
    ClipboardKeeper m_keeper;
    wxTimer m_captureTimer;
    // Set while the clipboard is being read or a capture ends: both can run nested event loops.
    bool m_clipboardBusy = false;
    // A clipboard change arrived while busy.
    bool m_changePending = false;
    // The last text that clipboard monitoring translated, and when.
    wxString m_lastMonitored;
    std::uint32_t m_lastMonitoredTick = 0;
};
