// SPDX-License-Identifier: GPL-3.0-or-later
// A platform for tests: records what the program asks of the desktop and lets the test play the
// desktop's part (clock, clipboard counter, notifications, shortcut presses, messages, cursor).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/platform.h"

// The pointer's movement as a test tells it, behind the watches FakePlatform hands out. Safe
// between the test's thread and the one watching.
class FakePointerMotion {
  public:
    // The pointer moves: the watch's Wait in progress, or its next one, returns Moved.
    void Move();
    // The number of times a Wait has begun to block; waits up to 30 s for it to reach count.
    bool WaitForWaits(int count);
    int Waits();

  private:
    friend class FakePointerWatch;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_moved = false;
    int m_waits = 0;
};

class FakePlatform : public Platform {
  public:
    struct Shortcut {
        unsigned modifiers = 0;
        char letter = 0;
    };

    // Records the batch; a save asked for before it is answered first (see answerFor).
    void SendKeys(const KeyBatch& batch) override;
    std::uint32_t TickCount() override { return tickCount; }
    // Records the wait, lets the clock run on by it and calls onSleep (on the caller's thread).
    void Sleep(unsigned milliseconds) override;

    std::uint32_t ClipboardSequence() override { return clipboardSequence; }
    bool WatchClipboard(ClipboardHandler onChange) override;
    void StopWatchingClipboard() override;
    bool ClipboardMarkedSecret() override { return clipboardSecret; }
    bool ClipboardOwnedHere() override { return clipboardOwnedHere; }
    // Each change of the clipboard is a copy of its own: the counter stands for its time.
    ClipboardCopy CurrentClipboardCopy() override;
    // Refused (and counted) when the clipboard no longer holds copy; else records the contents,
    // which this program then owns (null: nobody), counts a change whose notification arrives
    // on the event loop, and lets onPutBack show the contents.
    bool PutBackClipboard(std::shared_ptr<const ClipboardContents> contents,
                          const ClipboardCopy& copy) override;
    std::shared_ptr<const ClipboardContents> ServedClipboard() override {
        return clipboardOwnedHere ? served : nullptr;
    }
    // Gives offeredTargets' answer when it is set and the clipboard is not owned here, else
    // clipboardTargets.
    std::vector<std::string> ClipboardTargets() override;
    // Records the request. With answerFor set, the answer is taken from the contents now and
    // delivered with the next keys sent or on the event loop, whichever comes first; otherwise the
    // handler is kept for the test to answer with FinishSave.
    bool BeginClipboardSave(const std::string& target, std::size_t maxBytes, unsigned timeoutMs,
                            ClipboardSaveHandler onDone) override;
    // Unknown (read the clipboard through the toolkit) unless the test gives an answer.
    ClipboardText ReadClipboardText(std::string& utf8, std::size_t maxBytes) override;
    // Gives focusedSelection when hasFocusedSelection is set.
    bool ReadFocusedSelection(std::string& utf8, std::size_t maxBytes) override;
    // As ReadFocusedSelection; Refused instead of Nothing when selectionRefused is set.
    SelectionRead ReadUserSelection(std::string& utf8, std::size_t maxBytes) override;
    bool KeysReachFocus() override { return keysReachFocus; }
    bool SelectionOwnedHere() override { return selectionOwnedHere; }
    bool FocusIsInTerminal() override { return focusInTerminal; }
    std::uint64_t ForeignFocus() override { return focus; }
    // Records the call; the focus moves back when the window is not 0.
    void ReturnFocus(std::uint64_t window) override;
    void RaiseWithoutFocus(void* toolkitWindow) override { raisedWindows.push_back(toolkitWindow); }
    void KeepFromFocus(void* toolkitWindow) override { keptFromFocus.push_back(toolkitWindow); }
    void LetTakeFocus(void* toolkitWindow) override { letTakeFocus.push_back(toolkitWindow); }

    bool RegisterShortcut(int id, unsigned modifiers, char letter) override;
    void UnregisterShortcut(int id) override { shortcuts.erase(id); }
    void SetShortcutHandler(ShortcutHandler onPress) override { shortcutHandler = onPress; }

    bool CreateMessageWindow(const std::string& title, MessageHandler onMessage) override;
    void DestroyMessageWindow() override;
    bool PostToWindow(const std::string& title, std::uint32_t message, std::int32_t x,
                      std::int32_t y) override;

    // Returns the next queued cursor position, or the last one when the queue is empty.
    ScreenPoint CursorPosition() override;
    // A watch on pointerMotion when reportsPointerMotion is set; else none, as on a desktop
    // that cannot tell.
    std::unique_ptr<PointerMotionWatch> WatchPointerMotion() override;

    // The desktop's side, driven by the test.
    // Someone puts something on the clipboard: the counter grows and watchers are told.
    void ChangeClipboard();
    // Delivers a clipboard notification without changing the counter.
    void FireClipboardNotification();
    // The owner's answer to the save in progress arrives; false when none is in progress.
    bool FinishSave(bool saved, const std::string& bytes);
    // Presses a registered shortcut; returns false when no shortcut has that id.
    bool PressShortcut(int id);

    std::uint32_t tickCount = 1000000;
    std::uint32_t clipboardSequence = 1;
    bool clipboardSecret = false;
    bool clipboardOwnedHere = false;
    // What ReadClipboardText answers, and the text it gives with Read.
    ClipboardText clipboardTextAnswer = ClipboardText::Unknown;
    std::string clipboardText;
    // What another program's clipboard offers; empty for none (or this program's own).
    std::vector<std::string> clipboardTargets;
    // Another program's clipboard as the platform sees it, when set (a clipboard fake does): the
    // targets it offers and its answer for one.
    std::function<std::vector<std::string>()> offeredTargets;
    std::function<std::string(const std::string& target)> answerFor;
    // The clipboard's side of a put-back (a clipboard fake shows the contents).
    std::function<void(const ClipboardContents* contents)> onPutBack;
    // The focused program's current selection, when it has one.
    bool hasFocusedSelection = false;
    // This program holds PRIMARY (the user selected text in one of its windows).
    bool selectionOwnedHere = false;
    // The focused window is a terminal's.
    bool focusInTerminal = false;
    // A key sent now reaches the focused window (false: a Wayland program's window).
    bool keysReachFocus = true;
    // The desktop refuses to let the program read a selection (when there is none to give).
    bool selectionRefused = false;
    // The window with the keyboard focus when it is another program's, else 0.
    std::uint64_t focus = 0;
    std::vector<std::uint64_t> focusReturns;
    std::string focusedSelection;
    // Shortcuts "already taken by another program": registering them fails.
    std::vector<Shortcut> takenShortcuts;
    std::deque<ScreenPoint> cursorPositions;
    ScreenPoint cursor;
    bool reportsPointerMotion = false;
    FakePointerMotion pointerMotion;
    // Called after each Sleep with the clock already moved on: a test that runs the program on
    // another thread watches (or holds up) its progress here. Only the calling thread may touch
    // the fake meanwhile.
    std::function<void(unsigned milliseconds)> onSleep;

    // What the program did.
    std::vector<KeyBatch> sentBatches;
    std::vector<void*> raisedWindows;
    // The windows, in order, asked to take nothing when shown and let take the focus again.
    std::vector<void*> keptFromFocus;
    std::vector<void*> letTakeFocus;
    std::vector<unsigned> sleeps;
    int selectionReads = 0;
    // The targets asked for by BeginClipboardSave, with the keys sent before each request.
    std::vector<std::string> saveRequests;
    std::vector<std::size_t> batchesBeforeSave;
    ClipboardSaveHandler pendingSave;
    // The contents of every put-back that took place (null for an emptied clipboard), the last
    // one served while the clipboard is owned here, and the put-backs refused.
    std::vector<std::shared_ptr<const ClipboardContents>> putBacks;
    std::shared_ptr<const ClipboardContents> served;
    int refusedPutBacks = 0;
    std::map<int, Shortcut> shortcuts;
    bool watchingClipboard = false;
    int watchCount = 0;  // calls of WatchClipboard, rejoins included
    std::string messageWindowTitle;
    ClipboardHandler clipboardHandler;
    ShortcutHandler shortcutHandler;
    MessageHandler messageHandler;

  private:
    void AnswerSave(unsigned generation);

    unsigned m_saveGeneration = 0;
    bool m_answerReady = false;
    std::string m_answer;
    // Answers scheduled on the event loop hold this weakly: a fake gone ignores them.
    std::shared_ptr<FakePlatform*> m_self = std::make_shared<FakePlatform*>(this);
};
