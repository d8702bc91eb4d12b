// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_platform.h"

#include <wx/app.h>

#include <chrono>

// Plays the desktop for tests: methods record what they are asked in public state and answer from
// it, and sleeping only moves tickCount on. A clipboard save starts in BeginClipboardSave, waits
// in pendingSave and ends in FinishSave, which AnswerSave calls when answerFor supplied the bytes.
// Clipboard changes raise clipboardSequence, by which PutBackClipboard notices that a copy is out
// of date. Notifications of contents put back go through the event loop, those of ChangeClipboard
// arrive at once. Pointer motion is shared between threads and has its own mutex.
void FakePlatform::Sleep(unsigned milliseconds) {
    sleeps.push_back(milliseconds);
    tickCount += milliseconds;
    if (onSleep) onSleep(milliseconds);
}

void FakePlatform::SendKeys(const KeyBatch& batch) {
    // An answer that is ready arrives before the keys are recorded, so the save's handler has run
    // by the time the batch appears in sentBatches.
    if (m_answerReady) AnswerSave(m_saveGeneration);
    sentBatches.push_back(batch);
}

std::vector<std::string> FakePlatform::ClipboardTargets() {
    // With the callback set, targets are offered only while another program owns the clipboard.
    // The fixed list is returned whoever owns it.
    if (offeredTargets) return clipboardOwnedHere ? std::vector<std::string>() : offeredTargets();
    return clipboardTargets;
}

bool FakePlatform::BeginClipboardSave(const std::string& target, std::size_t, unsigned,
                                      ClipboardSaveHandler onDone) {
    if (ClipboardTargets().empty()) return false;
    saveRequests.push_back(target);
    // Lets a test check the order of saves and keys: 0 means that the save was asked for before
    // any batch was sent.
    batchesBeforeSave.push_back(sentBatches.size());
    pendingSave = std::move(onDone);
    // A new save makes queued answers to older ones stale: if save 2 begins while the answer to
    // save 1 is queued, that call carries 1, finds 2 and does nothing.
    const unsigned generation = ++m_saveGeneration;
    m_answerReady = static_cast<bool>(answerFor);
    if (m_answerReady) {
        // Taken now, so a change of the clipboard before delivery does not alter the answer.
        m_answer = answerFor(target);
        // The queued call can run after the platform is gone; lock() then returns null and nothing
        // is touched.
        std::weak_ptr<FakePlatform*> self = m_self;
        wxTheApp->CallAfter([self, generation] {
            if (auto platform = self.lock()) (*platform)->AnswerSave(generation);
        });
    }
    return true;
}

// Reached from both SendKeys and the event loop. Whichever comes first clears m_answerReady, and
// the other returns here.
void FakePlatform::AnswerSave(unsigned generation) {
    if (generation != m_saveGeneration || !m_answerReady) return;
    m_answerReady = false;
    FinishSave(true, m_answer);
}

bool FakePlatform::FinishSave(bool saved, const std::string& bytes) {
    if (!pendingSave) return false;
    m_answerReady = false;
    // The handler is moved out before it runs, so it may begin another save; clearing pendingSave
    // afterwards would lose that one.
    ClipboardSaveHandler handler = std::move(pendingSave);
    pendingSave = nullptr;
    handler(saved, ByteBuffer(bytes));
    return true;
}

// Owner and counter together identify one state of the clipboard. A copy taken as owner 2, time 5
// no longer matches once another program has copied and the time is 6.
ClipboardCopy FakePlatform::CurrentClipboardCopy() {
    ClipboardCopy copy;
    copy.owner = clipboardOwnedHere ? 1 : 2;
    copy.time = clipboardSequence;
    return copy;
}

bool FakePlatform::PutBackClipboard(std::shared_ptr<const ClipboardContents> contents,
                                    const ClipboardCopy& copy) {
    if (CurrentClipboardCopy() != copy) {
        ++refusedPutBacks;
        return false;
    }
    putBacks.push_back(contents);
    served = std::move(contents);
    // Null contents leave the clipboard without an owner here, yet still count as a change and are
    // notified.
    clipboardOwnedHere = served != nullptr;
    ++clipboardSequence;
    if (onPutBack) onPutBack(served.get());
    std::weak_ptr<FakePlatform*> self = m_self;
    wxTheApp->CallAfter([self] {
        if (auto platform = self.lock()) (*platform)->FireClipboardNotification();
    });
    return true;
}

Platform::ClipboardText FakePlatform::ReadClipboardText(std::string& utf8, std::size_t maxBytes) {
    utf8.clear();
    if (clipboardTextAnswer != ClipboardText::Read) return clipboardTextAnswer;
    // As an owner that sends the text in one piece: only its start is read.
    utf8 = clipboardText.substr(0, maxBytes);
    return ClipboardText::Read;
}

bool FakePlatform::ReadFocusedSelection(std::string& utf8, std::size_t maxBytes) {
    ++selectionReads;
    // maxBytes counts bytes, not characters; a shorter selection is returned whole.
    utf8 = hasFocusedSelection ? focusedSelection.substr(0, maxBytes) : std::string();
    return hasFocusedSelection;
}

Platform::SelectionRead FakePlatform::ReadUserSelection(std::string& utf8, std::size_t maxBytes) {
    // Going through ReadFocusedSelection makes this read count in selectionReads too. A selection
    // that is present wins over selectionRefused.
    if (ReadFocusedSelection(utf8, maxBytes)) return SelectionRead::Read;
    return selectionRefused ? SelectionRead::Refused : SelectionRead::Nothing;
}

void FakePlatform::ReturnFocus(std::uint64_t window) {
    focusReturns.push_back(window);
    // Zero is recorded as a request but leaves the focus where it was.
    if (window) focus = window;
}

bool FakePlatform::WatchClipboard(ClipboardHandler onChange) {
    clipboardHandler = std::move(onChange);
    watchingClipboard = true;
    ++watchCount;
    return true;
}

void FakePlatform::StopWatchingClipboard() {
    // A notification already queued finds this flag cleared and is dropped.
    watchingClipboard = false;
    clipboardHandler = nullptr;
}

// A refusal leaves an earlier shortcut of the same id in place, while success replaces it. Only
// capital letters A to Z are accepted.
bool FakePlatform::RegisterShortcut(int id, unsigned modifiers, char letter) {
    for (const Shortcut& taken : takenShortcuts) {
        if (taken.modifiers == modifiers && taken.letter == letter) return false;
    }
    if (letter < 'A' || letter > 'Z') return false;
    shortcuts[id] = Shortcut{modifiers, letter};
    return true;
}

bool FakePlatform::CreateMessageWindow(const std::string& title, MessageHandler onMessage) {
    // A title that is not empty marks the window as existing, so a second one is refused until
    // DestroyMessageWindow.
    if (!messageWindowTitle.empty()) return false;
    messageWindowTitle = title;
    messageHandler = std::move(onMessage);
    return true;
}

void FakePlatform::DestroyMessageWindow() {
    messageWindowTitle.clear();
    messageHandler = nullptr;
}

bool FakePlatform::PostToWindow(const std::string& title, std::uint32_t message, std::int32_t x,
                                std::int32_t y) {
    // The empty title is refused separately because it would equal messageWindowTitle when there
    // is no window.
    if (title.empty() || title != messageWindowTitle || !messageHandler) return false;
    // Delivered at once: the fake has no event queue of its own.
    messageHandler(message, x, y);
    return true;
}

// Blocks a thread until the test moves the pointer or the watch is interrupted. It keeps a
// reference to the motion, which must outlive it.
class FakePointerWatch : public PointerMotionWatch {
  public:
    explicit FakePointerWatch(FakePointerMotion& motion) : m_motion(motion) {}

    void Forget() override {
        std::lock_guard<std::mutex> lock(m_motion.m_mutex);
        m_motion.m_moved = false;
    }
    Outcome Wait() override {
        std::unique_lock<std::mutex> lock(m_motion.m_mutex);
        ++m_motion.m_waits;
        // Wakes WaitForWaits, which sleeps on the same condition. The mutex stays held until the
        // wait below releases it, so a Move made after the new count was seen cannot slip in
        // before this thread is waiting.
        m_motion.m_changed.notify_all();
        m_motion.m_changed.wait(lock, [&] { return m_motion.m_moved || m_interrupted; });
        // Interruption wins over a movement and is never reset, so later waits on this watch
        // return at once too.
        if (m_interrupted) return Outcome::Interrupted;
        // One wait uses the movement up; two moves made before it count as one.
        m_motion.m_moved = false;
        return Outcome::Moved;
    }
    void Interrupt() override {
        std::lock_guard<std::mutex> lock(m_motion.m_mutex);
        m_interrupted = true;
        m_motion.m_changed.notify_all();
    }

  private:
    FakePointerMotion& m_motion;
    // Guarded by the motion's mutex: a watch made after a stopped one waits again.
    bool m_interrupted = false;
};

// A movement with nobody waiting is remembered: the next Wait returns at once unless Forget is
// called first.
void FakePointerMotion::Move() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_moved = true;
    m_changed.notify_all();
}

bool FakePointerMotion::WaitForWaits(int count) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // m_waits is a running total: if three waits have already begun, asking for 3 returns at once.
    // The time limit makes a missing wait end in false rather than hang the test.
    return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_waits >= count; });
}

int FakePointerMotion::Waits() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waits;
}

std::unique_ptr<PointerMotionWatch> FakePlatform::WatchPointerMotion() {
    if (!reportsPointerMotion) return nullptr;
    return std::make_unique<FakePointerWatch>(pointerMotion);
}

ScreenPoint FakePlatform::CursorPosition() {
    // Queued positions are handed out one per call and the last one stays: with A and B queued,
    // three calls give A, B and B.
    if (!cursorPositions.empty()) {
        cursor = cursorPositions.front();
        cursorPositions.pop_front();
    }
    return cursor;
}

void FakePlatform::ChangeClipboard() {
    ++clipboardSequence;
    FireClipboardNotification();
}

void FakePlatform::FireClipboardNotification() {
    if (watchingClipboard && clipboardHandler) clipboardHandler();
}

// True means that the shortcut is registered, even if there is no handler to call.
bool FakePlatform::PressShortcut(int id) {
    if (shortcuts.count(id) == 0) return false;
    if (shortcutHandler) shortcutHandler(id);
    return true;
}
