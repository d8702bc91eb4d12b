// Keeps the clipboard's contents across a capture: saved as the capture begins, put back when it
// ends. Another program's clipboard is only listed before the copy key goes out; the one format
// kept is asked for then and arrives while the copy goes on, so a large picture never holds the
// key up. This program's own contents are in the process already and are taken at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "capture_context.h"

class wxDataObject;

// The one target of another program's clipboard that is kept, from those it offers: a picture
// first, then file names, then text. Empty when none of them is offered.
std::string ChooseKeptTarget(const std::vector<std::string>& offered);

// The contents of a kept target as the clipboard offers them again: a picture or file names byte
// for byte under their own type, text as text in every form (or byte for byte under its own type
// when it does not decode). Never null.
wxDataObject* KeptContents(const std::string& target, const std::string& bytes);

// Keeps one format of the clipboard's contents through the toolkit (a picture, else file names,
// else text) in snapshot (which owns it), deleting any earlier one. Leaves snapshot null when the
// clipboard cannot be opened or offers none of them.
void SaveClipboard(const CaptureContext& context, wxDataObject*& snapshot);

// Ends a capture's use of the clipboard. When the clipboard sequence number still equals
// captureSequence, nothing was copied: the snapshot is dropped and the clipboard left alone.
// Otherwise the snapshot is put back (and quietUntil set one second ahead, so that the
// notification this causes is not taken for a copy), or, with no snapshot, the clipboard is
// emptied.
// The clipboard takes the snapshot over when it is put back; snapshot is then null. When the
// clipboard cannot be opened, snapshot stays for the next SaveClipboard to delete.
void RestoreClipboard(const CaptureContext& context, std::uint32_t captureSequence,
                      wxDataObject*& snapshot, std::uint32_t& quietUntil);

class ClipboardKeeper {
  public:
    // The capture's context outlives the keeper; quietUntil is the owner's quiet time, which a
    // restore moves on (see RestoreClipboard).
    ClipboardKeeper(const CaptureContext& context, std::uint32_t& quietUntil);
    ~ClipboardKeeper();
    ClipboardKeeper(const ClipboardKeeper&) = delete;
    ClipboardKeeper& operator=(const ClipboardKeeper&) = delete;

    // Before the copy key: starts keeping what the clipboard holds now, dropping anything kept
    // for an earlier capture.
    void Save();
    // The capture has ended, after a copy that changed the clipboard to captureSequence or not:
    // the contents go back as RestoreClipboard puts them, at once, or as soon as they have
    // arrived when they are still on their way.
    void Restore(std::uint32_t captureSequence);
    // True from a Restore until the contents it waits for have arrived and gone back (or failed
    // to arrive): the clipboard is not ready for the next capture yet.
    bool RestorePending() const { return m_restorePending; }

  private:
    void OnArrived(bool saved, const std::string& target, const std::string& bytes);

    CaptureContext m_context;
    std::uint32_t& m_quietUntil;
    wxDataObject* m_snapshot = nullptr;  // owned
    bool m_arriving = false;
    bool m_restorePending = false;
    std::uint32_t m_restoreSequence = 0;
    // Handlers of saves still arriving hold this weakly: a keeper gone ignores them.
    std::shared_ptr<ClipboardKeeper*> m_self;
};
