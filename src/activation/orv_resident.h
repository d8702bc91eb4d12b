// The hidden resident window: owns the shortcut key, watches the clipboard, runs captures,
// serves the private messages of other processes and owns the main frame.
#pragma once

#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "frame_placement.h"

class ClipboardListener;
class OrvFrame;

// Window ids: the resident window (also the gesture event's id) and the main frame.
constexpr int kResidentWindowId = 6000;
constexpr int kMainFrameId = 6001;
// The title by which other processes find the resident window.
extern const char kResidentWindowTitle[];
// The id of the system-wide shortcut key.
constexpr int kShortcutId = 0xC001;
// From the simulated copy to the end of a capture.
constexpr int kCaptureTimeMs = 300;
// Clipboard notifications are ignored for this long after start-up and after a restore.
constexpr std::uint32_t kQuietTimeMs = 1000;

// Messages other processes may post to the resident window.
enum ResidentMessage : std::uint32_t {
    MSG_SHOW_MAIN = 40001,
    MSG_MINIMIZE_MAIN = 40002,
    MSG_TRANSLATE_CLIPBOARD = 40003,  // wParam, lParam: x, y (placement when both > 0)
    MSG_CAPTURE_AT = 40004,           // wParam, lParam: x, y
    MSG_HISTORY_BACK = 40005,
    MSG_HISTORY_FORWARD = 40006,
    MSG_RESTART = 40008,
    MSG_EXIT = 40009,
};

// Posted by the gesture thread (id kResidentWindowId, x in the int, y in the extra long).
extern const wxEventTypeTag<wxCommandEvent> GESTURE_EVENT;

// What the resident window asks of the application besides translations and the main window
// (which go where the captures' go, see SetCaptureTarget). An empty member means the
// application object's own operation; tests put recorders in place.
struct ResidentHost {
    std::function<void()> restart;
    std::function<void()> exit;
    // True while the program is the active application.
    std::function<bool()> isActive;
};

class OrvResident : public wxFrame {
  public:
    OrvResident();
    ~OrvResident() override;

    // Starts a capture with the listener, which the window then owns; dropped (and deleted)
    // while another capture runs.
    void StartCapture(ClipboardListener* newListener, bool releaseShortcut);
    void OnHotKey();
    void StartGestureCapture(const wxPoint& point);
    // Callable from any thread: the capture starts on the GUI thread.
    void PostGesture(const wxPoint& point);

    // The main frame (window id kMainFrameId), created when there is none, and shown.
    OrvFrame* GetMainFrame();
    // The main frame if it exists (and is not being destroyed), else null.
    OrvFrame* FindMainFrame();
    void ShowMainFrame();
    void Raise() override;
    void ShowTranslation(const wxString& text);
    void ShowTranslationAt(const wxString& text, const wxPoint& point);
    void PlaceFrameNearPoint(wxFrame* frame, const wxPoint& point);

    // Replaces what the window asks of the application (see ResidentHost).
    void SetHost(ResidentHost newHost) { host = std::move(newHost); }

    // A message posted to the resident window by another process.
    void HandleMessage(std::uint32_t message, std::int32_t wParam, std::int32_t lParam);
    // The clipboard has changed (or the watch was joined).
    void OnDrawClipboard();
    // The end of a capture.
    void OnCaptureTimer();

    // The running capture's receiver; null when idle.
    ClipboardListener* listener = nullptr;
    // Clipboard notifications are ignored while the tick count is below this.
    std::uint32_t quietUntil = 0;
    // The clipboard change counter at the start of the running capture.
    std::uint32_t captureSequence = 0;
    // The clipboard contents saved for the running capture, or null; owned.
    wxDataObject* snapshot = nullptr;

  private:
    void OnGestureEvent(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void JoinClipboardWatch();
    void HandleClipboardChange();
    bool AppIsActive();

    ResidentHost host;
    wxTimer m_captureTimer;
    // Set while the clipboard is being read or a capture ends: both can run nested event loops.
    bool m_clipboardBusy = false;
    // A clipboard change arrived while busy.
    bool m_changePending = false;
    // The last text that clipboard monitoring translated, and when.
    wxString m_lastMonitored;
    std::uint32_t m_lastMonitoredTick = 0;
    wxDECLARE_EVENT_TABLE();
};
