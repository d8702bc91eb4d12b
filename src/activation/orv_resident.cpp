#include "orv_resident.h"

#include <wx/app.h>
#include <wx/thread.h>

#include "activation/capture_target_internal.h"
#include "activation/clipboard_listener.h"
#include "activation/hotkey_clipboard_listener.h"
#include "activation/mg_clipboard_listener.h"
#include "activation/text_capture.h"
#include "letters.h"
#include "orv_app.h"
#include "orv_frame.h"
#include "platform/platform.h"
#include "settings.h"

const char kResidentWindowTitle[] = "orvik_rsdwin";

// A fixed number below wxWidgets' own range (which starts at wxEVT_FIRST), so wxNewEventType
// never hands it out to anything else.
const wxEventTypeTag<wxCommandEvent> GESTURE_EVENT(9696);

namespace {

const int kCaptureTimerId = 1;
// How soon a capture end that met a clipboard read in progress is tried again.
const int kRetryMs = 20;

}  // namespace

OrvResident::OrvResident()
    : wxFrame(nullptr, kResidentWindowId, kResidentWindowTitle, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE, "frame"),
      m_captureTimer(this, kCaptureTimerId) {
    Platform& platform = GetPlatform();
    Bind(GESTURE_EVENT, &OrvResident::OnGestureEvent, this, kResidentWindowId);

    const Settings* settings = GetSettings();
    if (settings && settings->hotkey.IsValid()) {
        const Hotkey& key = settings->hotkey;
        unsigned modifiers = 0;
        if (key.alt) modifiers |= ShortcutAlt;
        if (key.ctrl) modifiers |= ShortcutControl;
        if (key.shift) modifiers |= ShortcutShift;
        platform.SetShortcutHandler([this](int id) {
            if (id == kShortcutId) OnHotKey();
        });
        // A key that another program holds is simply not available.
        platform.RegisterShortcut(kShortcutId, modifiers, static_cast<char>(key.keyCode));
    }

    platform.CreateMessageWindow(
        kResidentWindowTitle,
        [this](std::uint32_t message, std::int32_t wParam, std::int32_t lParam) {
            HandleMessage(message, wParam, lParam);
        });

    // Set before the watch starts: joining may report a change at once, which must be ignored.
    quietUntil = platform.TickCount() + kQuietTimeMs;
    JoinClipboardWatch();
}

OrvResident::~OrvResident() {
    Platform& platform = GetPlatform();
    // The platform's handlers point at this window: none may run once it is gone.
    platform.StopWatchingClipboard();
    platform.DestroyMessageWindow();
    platform.UnregisterShortcut(kShortcutId);
    platform.SetShortcutHandler(nullptr);
    m_captureTimer.Stop();
    delete listener;
    listener = nullptr;
    delete snapshot;
    snapshot = nullptr;
}

void OrvResident::JoinClipboardWatch() {
    GetPlatform().WatchClipboard([this] { OnDrawClipboard(); });
}

bool OrvResident::AppIsActive() {
    return host.isActive ? host.isActive() : wxGetApp().IsActive();
}

void OrvResident::HandleMessage(std::uint32_t message, std::int32_t wParam, std::int32_t lParam) {
    if (m_clipboardBusy) {
        // Arrived inside a clipboard read: handled once the read is over.
        CallAfter([this, message, wParam, lParam] { HandleMessage(message, wParam, lParam); });
        return;
    }
    switch (message) {
        case MSG_SHOW_MAIN:
            CaptureRaiseMainWindow();
            break;
        case MSG_MINIMIZE_MAIN:
            if (OrvFrame* frame = FindMainFrame()) frame->Iconize(true);
            break;
        case MSG_TRANSLATE_CLIPBOARD:
            if (wParam > 0 && lParam > 0) {
                TranslateClipboardAt(wxPoint(wParam, lParam));
            } else {
                TranslateClipboard();
            }
            break;
        case MSG_CAPTURE_AT:
            StartCapture(new MGClipboardListener(wxPoint(wParam, lParam)), false);
            break;
        case MSG_HISTORY_BACK:
            if (OrvFrame* frame = FindMainFrame()) frame->GoBack();
            break;
        case MSG_HISTORY_FORWARD:
            if (OrvFrame* frame = FindMainFrame()) frame->GoForward();
            break;
        case MSG_RESTART:
            if (host.restart) {
                host.restart();
            } else {
                wxGetApp().Restart();
            }
            break;
        case MSG_EXIT:
            if (host.exit) {
                host.exit();
            } else {
                // Ends the main loop only: wxApp::Exit would end the process at once when no
                // main loop runs yet.
                wxGetApp().ExitMainLoop();
            }
            break;
        default:
            // Not one of ours (40007 included): ignored.
            break;
    }
}

namespace {

// Marks the window busy with the clipboard for as long as it lives.
class ClipboardBusy {
  public:
    explicit ClipboardBusy(bool& flag) : flag(flag) { flag = true; }
    ~ClipboardBusy() { flag = false; }
    ClipboardBusy(const ClipboardBusy&) = delete;
    ClipboardBusy& operator=(const ClipboardBusy&) = delete;

  private:
    bool& flag;
};

}  // namespace

void OrvResident::OnDrawClipboard() {
    // Reading the clipboard waits for its owner in a nested event loop, where further changes
    // arrive: they are taken up once the read in progress is over, not read inside it.
    if (m_clipboardBusy) {
        m_changePending = true;
        return;
    }
    ClipboardBusy busy(m_clipboardBusy);
    do {
        m_changePending = false;
        HandleClipboardChange();
    } while (m_changePending);
}

void OrvResident::HandleClipboardChange() {
    if (quietUntil > GetPlatform().TickCount()) return;
    if (listener) {
        if (!listener->IsDone()) listener->OnClipboardChange();
        return;
    }
    const Settings* settings = GetSettings();
    if (!settings || !settings->monitorClipboard) return;
    // Secret content (a copied password) reads as no text at all.
    wxString text;
    if (!ReadClipboardText(text)) return;
    if (!WordList(text).LooksLikeWord()) return;
    // One copy can bring several notifications (the new owner, the old owner's window going
    // away): the same text within the quiet time is the same copy.
    const std::uint32_t now = GetPlatform().TickCount();
    if (text == m_lastMonitored && now - m_lastMonitoredTick < kQuietTimeMs) return;
    m_lastMonitored = text;
    m_lastMonitoredTick = now;
    CaptureTranslate(text);
}

void OrvResident::StartCapture(ClipboardListener* newListener, bool releaseShortcut) {
    // Like a second trigger during a capture, one during a clipboard read is dropped.
    if (listener || m_clipboardBusy) {
        delete newListener;
        return;
    }
    listener = newListener;
    Platform& platform = GetPlatform();
    captureSequence = platform.ClipboardSequence();
    SaveClipboard(snapshot);
    quietUntil = 0;
    SimulateCopy(releaseShortcut);
    m_captureTimer.StartOnce(kCaptureTimeMs);
}

void OrvResident::OnTimer(wxTimerEvent&) {
    OnCaptureTimer();
}

void OrvResident::OnCaptureTimer() {
    m_captureTimer.Stop();
    if (!listener) return;
    // The listener may be reading the clipboard right now (the timer fired in the read's nested
    // event loop): the capture ends just after that.
    if (m_clipboardBusy) {
        m_captureTimer.StartOnce(kRetryMs);
        return;
    }
    ClipboardBusy busy(m_clipboardBusy);
    Platform& platform = GetPlatform();
    if (!listener->IsDone() && platform.ClipboardSequence() != captureSequence) {
        // The clipboard changed but no notification came: the watch is lost, so join it again.
        listener->OnClipboardChange();
        quietUntil = platform.TickCount() + kQuietTimeMs;
        JoinClipboardWatch();
    }
    // Taken off first, so that a capture started from OnFinish is not refused or deleted.
    ClipboardListener* finished = listener;
    listener = nullptr;
    finished->OnFinish();
    delete finished;
    RestoreClipboard(captureSequence, snapshot, quietUntil);
}

void OrvResident::OnHotKey() {
    StartCapture(new HotkeyClipboardListener, true);
}

void OrvResident::OnGestureEvent(wxCommandEvent& event) {
    StartGestureCapture(wxPoint(event.GetInt(), static_cast<int>(event.GetExtraLong())));
}

void OrvResident::StartGestureCapture(const wxPoint& point) {
    StartCapture(new MGClipboardListener(point), false);
}

void OrvResident::PostGesture(const wxPoint& point) {
    if (wxThread::IsMain()) {
        StartGestureCapture(point);
        return;
    }
    wxCommandEvent event(GESTURE_EVENT, kResidentWindowId);
    event.SetInt(point.x);
    event.SetExtraLong(point.y);
    GetEventHandler()->AddPendingEvent(event);
}

OrvFrame* OrvResident::FindMainFrame() {
    for (wxWindow* child : GetChildren()) {
        // A closed frame lingers until the next idle time; it must not be shown again.
        if (child->GetId() != kMainFrameId || child->IsBeingDeleted() ||
            wxTheApp->IsScheduledForDestruction(child))
            continue;
        if (auto* frame = dynamic_cast<OrvFrame*>(child)) return frame;
    }
    return nullptr;
}

OrvFrame* OrvResident::GetMainFrame() {
    OrvFrame* frame = FindMainFrame();
    if (!frame) frame = new OrvLeftFrame(this, kMainFrameId, wxTheApp->GetAppName());
    frame->Show(true);
    return frame;
}

void OrvResident::ShowMainFrame() {
    GetMainFrame()->ShowPrompt();
}

void OrvResident::Raise() {
    if (OrvFrame* frame = FindMainFrame()) {
        frame->Raise();
    } else {
        ShowMainFrame();
    }
}

void OrvResident::ShowTranslation(const wxString& text) {
    GetMainFrame()->ShowWord(text);
}

void OrvResident::ShowTranslationAt(const wxString& text, const wxPoint& point) {
    const bool active = AppIsActive();
    OrvFrame* frame = GetMainFrame();
    if (!active) PlaceFrameNearPoint(frame, point);
    frame->ShowWord(text);
}

void OrvResident::PlaceFrameNearPoint(wxFrame* frame, const wxPoint& point) {
    const FramePlacement place =
        ::PlaceFrameNearPoint(DisplayAreaAt(point), frame->GetSize(), point);
    frame->Move(place.x, place.y ? *place.y : frame->GetPosition().y);
}

// Kept last: the macros end without a semicolon, which the formatter cannot follow.
// clang-format off
wxBEGIN_EVENT_TABLE(OrvResident, wxFrame)
    EVT_TIMER(kCaptureTimerId, OrvResident::OnTimer)
wxEND_EVENT_TABLE()
