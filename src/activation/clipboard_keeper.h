// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the clipboard's contents across a capture: saved as the capture begins, put back when it
// ends. Another program's clipboard is only listed before the copy key goes out; the one format
// kept is asked for then and arrives while the copy goes on, so a large picture never holds the
// key up. This program's own contents are in the process already and are taken at once. The
// contents go back only over the capture's own copy: whatever anybody copies after it stays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "capture_context.h"
#include "platform/platform.h"

// The one target of another program's clipboard that is kept, from those it offers: a picture
// first, then file names, then text. Empty when none of them is offered.
std::string ChooseKeptTarget(const std::vector<std::string>& offered);

// The text on the clipboard of this program's own windows (read through the toolkit), as kept
// contents; null when the clipboard cannot be opened or holds no text.
std::shared_ptr<const ClipboardContents> SaveOwnClipboard(const CaptureContext& context);

class ClipboardKeeper {
  public:
    // The capture's context outlives the keeper; quietUntil is the owner's quiet time, which
    // putting contents back moves on one second ahead, so that the notification this causes is
    // not taken for a copy.
    ClipboardKeeper(const CaptureContext& context, std::uint32_t& quietUntil);
    ~ClipboardKeeper() = default;
    ClipboardKeeper(const ClipboardKeeper&) = delete;
    ClipboardKeeper& operator=(const ClipboardKeeper&) = delete;

    // Before the copy key: starts keeping what the clipboard holds now, dropping anything kept
    // for an earlier capture.
    void Save();
    // The capture's copy has arrived and is about to be read: what the clipboard holds now is
    // the copy that the kept contents may replace.
    void NoteCapturesCopy();
    // The capture has ended, after a copy that changed the clipboard from captureSequence or
    // not. Unchanged, the clipboard is left alone. Changed, the capture's copy (the one noted,
    // else what the clipboard holds now) is replaced by the kept contents (or, with nothing
    // kept, taken off), at once or as soon as they have arrived when they are still on their
    // way; not when somebody has copied again meanwhile.
    void Restore(std::uint32_t captureSequence);
    // True from a Restore until the contents it waits for have arrived and gone back (or failed
    // to arrive): the clipboard is not ready for the next capture yet.
    bool RestorePending() const { return m_restorePending; }

  private:
    void OnArrived(bool saved, std::shared_ptr<const ClipboardContents> contents);
    void PutBack();

    CaptureContext m_context;
    std::uint32_t& m_quietUntil;
    std::shared_ptr<const ClipboardContents> m_kept;
    bool m_arriving = false;
    bool m_restorePending = false;
    // The capture's copy, which alone the kept contents may replace.
    ClipboardCopy m_captureCopy;
    bool m_copyNoted = false;
    // Handlers of saves still arriving hold this weakly: a keeper gone ignores them.
    std::shared_ptr<ClipboardKeeper*> m_self;
};
