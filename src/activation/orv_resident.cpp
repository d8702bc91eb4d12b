// SPDX-License-Identifier: GPL-3.0-or-later
#include "orv_resident.h"

#include <wx/thread.h>

#include <memory>

#include "application/application.h"
#include "clipboard_listener.h"
#include "dictionary/letters.h"
#include "hotkey_clipboard_listener.h"
#include "ipc/resident_messages.h"
#include "mg_clipboard_listener.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "text_capture.h"

// A fixed number below wxWidgets' own range (which starts at wxEVT_FIRST), so wxNewEventType
// never hands it out to anything else.
const wxEventTypeTag<wxCommandEvent> GESTURE_EVENT(9696);

namespace {

// How soon a capture end that met a clipboard read in progress is tried again.
const int kRetryMs = 20;

}  // namespace

OrvResident::OrvResident(const CaptureContext& context)
    : wxFrame(nullptr, kResidentWindowId, kResidentWindowTitle, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE, "frame"),
      m_context(context),
      m_keeper(m_context, m_quietUntil),
      m_captureTimer(this) {
    Platform& platform = m_context.platform;
    Bind(GESTURE_EVENT, &OrvResident::OnGestureEvent, this, kResidentWindowId);
    Bind(wxEVT_TIMER, &OrvResident::OnTimer, this, m_captureTimer.GetId());

    const Hotkey& key = m_context.settings.hotkey;
    if (key.IsValid()) {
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

    platform.CreateMessageWindow(kResidentWindowTitle,
                                 [this](std::uint32_t message, std::int32_t x, std::int32_t y) {
                                     HandleMessage(message, x, y);
                                 });

    // Set before the watch starts: joining may report a change at once, which must be ignored.
    m_quietUntil = platform.TickCount() + kQuietTimeMs;
    JoinClipboardWatch();
}

OrvResident::~OrvResident() {
    Platform& platform = m_context.platform;
    // The platform's handlers point at this window: none may run once it is gone.
    platform.StopWatchingClipboard();
    platform.DestroyMessageWindow();
    platform.UnregisterShortcut(kShortcutId);
    platform.SetShortcutHandler(nullptr);
    m_captureTimer.Stop();
    delete m_listener;
    m_listener = nullptr;
}

void OrvResident::JoinClipboardWatch() {
    m_context.platform.WatchClipboard([this] { OnClipboardChanged(); });
}

void OrvResident::HandleMessage(std::uint32_t message, std::int32_t x, std::int32_t y) {
    if (m_clipboardBusy) {
        // Arrived inside a clipboard read: handled once the read is over.
        CallAfter([this, message, x, y] { HandleMessage(message, x, y); });
        return;
    }
    Application& app = m_context.app;
    switch (message) {
        case MSG_SHOW_MAIN:
            app.RaiseMainWindow();
            break;
        case MSG_MINIMIZE_MAIN:
            app.MinimizeMainWindow();
            break;
        case MSG_TRANSLATE_CLIPBOARD:
            if (x == kNoPoint && y == kNoPoint) {
                TranslateClipboard(m_context);
            } else {
                TranslateClipboardAt(m_context, wxPoint(x, y));
            }
            break;
        case MSG_TRANSLATE_SELECTION:
            // A desktop key bound to orvik-msg: the capture of the shortcut, its key long
            // released by the time the message arrives.
            StartCapture(new HotkeyClipboardListener(m_context, PointerPoint()), false);
            break;
        case MSG_CAPTURE_AT:
            StartCapture(new MGClipboardListener(m_context, wxPoint(x, y)), false);
            break;
        case MSG_HISTORY_BACK:
            app.MainWindowBack();
            break;
        case MSG_HISTORY_FORWARD:
            app.MainWindowForward();
            break;
        case MSG_RESTART:
            app.Restart();
            break;
        case MSG_EXIT:
            app.Quit();
            break;
        case MSG_SHOW_HISTORY:
            app.ShowHistoryPage();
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
    explicit ClipboardBusy(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ClipboardBusy() { m_flag = false; }
    ClipboardBusy(const ClipboardBusy&) = delete;
    ClipboardBusy& operator=(const ClipboardBusy&) = delete;

  private:
    bool& m_flag;
};

}  // namespace

void OrvResident::OnClipboardChanged() {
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
    if (m_quietUntil > m_context.platform.TickCount()) return;
    if (m_listener) {
        // Putting the saved contents back makes a change of its own, which may arrive after the
        // next capture has begun: only another program's copy counts.
        if (m_listener->IsDone() || m_context.platform.ClipboardOwnedHere()) return;
        m_keeper.NoteCapturesCopy();
        ReturnFocusIf(m_listener->OnClipboardChange());
        // The copied text has been read: the clipboard goes back to its owner now rather than
        // when the longest wait for a slow copy runs out, and the next press is taken at once.
        m_captureTimer.Stop();
        FinishCapture();
        return;
    }
    if (!m_context.settings.monitorClipboard) return;
    // Secret content (a copied password) reads as no text at all.
    wxString text;
    if (!ReadClipboardText(m_context, text)) return;
    if (!WordList(text).LooksLikeWord()) return;
    // One copy can bring several notifications (the new owner, the old owner's window going
    // away): the same text within the quiet time is the same copy.
    const std::uint32_t now = m_context.platform.TickCount();
    if (text == m_lastMonitored && now - m_lastMonitoredTick < kQuietTimeMs) return;
    m_lastMonitored = text;
    m_lastMonitoredTick = now;
    m_context.app.Translate(text);
}

void OrvResident::StartCapture(ClipboardListener* newListener, bool releaseShortcut) {
    // Like a second trigger during a capture, one during a clipboard read is dropped.
    if (m_listener || m_clipboardBusy || m_keeper.RestorePending()) {
        delete newListener;
        return;
    }
    m_focusBefore = m_context.platform.ForeignFocus();
    wxString selected;
    const UserSelection read = ReadUserSelection(m_context, selected);
    if (read == UserSelection::Read) {
        // The selection is the focused program's own and current: no copy key, and the
        // clipboard is not touched at all.
        std::unique_ptr<ClipboardListener> listener(newListener);
        ReturnFocusIf(listener->OnSelection(selected));
        listener->OnFinish();
        return;
    }
    // A copy key is only sent where it copies. A terminal passes it on to the program running
    // in it as junk on its command line, and this program's own selection (the user selected
    // text in its window) is no new selection elsewhere: the capture ends with nothing taken.
    if (m_context.platform.SelectionOwnedHere() || m_context.platform.FocusIsInTerminal()) {
        std::unique_ptr<ClipboardListener> listener(newListener);
        ReturnFocusIf(listener->OnSelection(wxString()));
        listener->OnFinish();
        return;
    }
    // A Wayland program's window gets no key from this program; what it has selected was read
    // above, or cannot be read at all.
    if (!m_context.platform.KeysReachFocus()) {
        std::unique_ptr<ClipboardListener> listener(newListener);
        if (read == UserSelection::Refused) {
            m_context.app.ShowSelectionUnreadable();
            return;
        }
        ReturnFocusIf(listener->OnSelection(wxString()));
        listener->OnFinish();
        return;
    }
    m_listener = newListener;
    m_captureSequence = m_context.platform.ClipboardSequence();
    m_keeper.Save();
    m_quietUntil = 0;
    SimulateCopy(m_context, releaseShortcut);
    m_captureTimer.StartOnce(kCaptureTimeMs);
}

void OrvResident::OnTimer(wxTimerEvent&) {
    OnCaptureTimer();
}

void OrvResident::OnCaptureTimer() {
    m_captureTimer.Stop();
    if (!m_listener) return;
    // The listener may be reading the clipboard right now (the timer fired in the read's nested
    // event loop): the capture ends just after that.
    if (m_clipboardBusy) {
        m_captureTimer.StartOnce(kRetryMs);
        return;
    }
    ClipboardBusy busy(m_clipboardBusy);
    FinishCapture();
}

void OrvResident::FinishCapture() {
    Platform& platform = m_context.platform;
    if (!m_listener->IsDone() && platform.ClipboardSequence() != m_captureSequence) {
        // The clipboard changed but no notification came: the watch is lost, so join it again.
        m_keeper.NoteCapturesCopy();
        ReturnFocusIf(m_listener->OnClipboardChange());
        m_quietUntil = platform.TickCount() + kQuietTimeMs;
        JoinClipboardWatch();
    }
    // Taken off first, so that a capture started from OnFinish is not refused or deleted.
    ClipboardListener* finished = m_listener;
    m_listener = nullptr;
    finished->OnFinish();
    delete finished;
    m_keeper.Restore(m_captureSequence);
}

void OrvResident::ReturnFocusIf(bool shown) {
    if (!shown || !m_focusBefore) return;
    // The user is still working in the other program. The translation is shown without taking
    // their keyboard; should anything have taken it all the same, it goes back, once now and
    // once after the toolkit has finished showing the window.
    const std::uint64_t window = m_focusBefore;
    m_context.platform.ReturnFocus(window);
    CallAfter([this, window] { m_context.platform.ReturnFocus(window); });
}

std::optional<wxPoint> OrvResident::PointerPoint() {
    // Xwayland knows the pointer while it is over an X11 window, which then has the focus; over
    // a Wayland program's window it only remembers where the pointer last left its windows.
    if (!m_context.platform.KeysReachFocus()) return std::nullopt;
    const ScreenPoint pointer = m_context.platform.CursorPosition();
    return wxPoint(pointer.x, pointer.y);
}

void OrvResident::OnHotKey() {
    // Where the pointer is as the key goes down: the word is usually under it.
    StartCapture(new HotkeyClipboardListener(m_context, PointerPoint()), true);
}

void OrvResident::OnGestureEvent(wxCommandEvent& event) {
    StartGestureCapture(wxPoint(event.GetInt(), static_cast<int>(event.GetExtraLong())));
}

void OrvResident::StartGestureCapture(const wxPoint& point) {
    StartCapture(new MGClipboardListener(m_context, point), false);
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
