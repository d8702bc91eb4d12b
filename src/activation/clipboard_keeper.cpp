// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboard_keeper.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <algorithm>

#include "application/clipboard_selection.h"

namespace {

// The picture formats kept as they were offered, most common first.
const char* const kPictureTargets[] = {"image/png", "image/jpeg", "image/gif",
                                       "image/bmp", "image/webp", "image/tiff"};
const char kFileListTarget[] = "text/uri-list";
// Text in UTF-8 first; some programs offer only Latin-1 (STRING).
const char* const kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING"};
// A password manager's mark on what it copies, which clipboard histories honour.
const char kSecretHintTarget[] = "x-kde-passwordManagerHint";

// A screenshot of a large screen, uncompressed, fits; the bytes are held only until they are back.
constexpr std::size_t kKeptBytesLimit = 128 * 1024 * 1024;
// A program encoding a large picture on request can take a while; past this the contents are
// taken as lost.
constexpr unsigned kArrivalTimeMs = 3000;

// A restore makes the clipboard change; notifications this long after it are not a copy.
constexpr std::uint32_t kQuietAfterRestoreMs = 1000;

bool Offers(const std::vector<std::string>& offered, const char* target) {
    return std::find(offered.begin(), offered.end(), target) != offered.end();
}

}  // namespace

std::string ChooseKeptTarget(const std::vector<std::string>& offered) {
    for (const char* target : kPictureTargets)
        if (Offers(offered, target)) return target;
    if (Offers(offered, kFileListTarget)) return kFileListTarget;
    for (const char* target : kTextTargets)
        if (Offers(offered, target)) return target;
    return std::string();
}

std::shared_ptr<const ClipboardContents> SaveOwnClipboard(const CaptureContext& context) {
    wxClipboardBase& clipboard = context.clipboard;
    ClipboardSelection useClipboard(clipboard, false);
    clipboard.Open();
    if (!clipboard.IsOpened()) return nullptr;
    // The program's windows copy text only.
    std::shared_ptr<ClipboardContents> kept;
    wxTextDataObject text;
    if ((clipboard.IsSupported(wxDF_UNICODETEXT) || clipboard.IsSupported(wxDF_TEXT)) &&
        clipboard.GetData(text)) {
        kept = std::make_shared<ClipboardContents>();
        kept->target = "UTF8_STRING";
        kept->bytes = ByteBuffer(text.GetText().utf8_string());
    }
    clipboard.Close();
    return kept;
}

ClipboardKeeper::ClipboardKeeper(const CaptureContext& context, std::uint32_t& quietUntil)
    : m_context(context),
      m_quietUntil(quietUntil),
      m_self(std::make_shared<ClipboardKeeper*>(this)) {}

void ClipboardKeeper::Save() {
    m_kept.reset();
    m_arriving = false;
    m_restorePending = false;
    m_copyNoted = false;
    Platform& platform = m_context.platform;
    // Contents put back after an earlier capture are still here, whole.
    if (auto served = platform.ServedClipboard()) {
        m_kept = std::move(served);
        return;
    }
    // This program's own text (copied from the translation) is read in the process, without a
    // round trip through the display.
    if (platform.ClipboardOwnedHere()) {
        m_kept = SaveOwnClipboard(m_context);
        return;
    }
    const std::vector<std::string> offered = platform.ClipboardTargets();
    const std::string target = ChooseKeptTarget(offered);
    if (target.empty()) return;
    // The mark goes back with the contents: a secret put back is a secret still.
    const bool secret = Offers(offered, kSecretHintTarget) && platform.ClipboardMarkedSecret();
    std::weak_ptr<ClipboardKeeper*> self = m_self;
    m_arriving = platform.BeginClipboardSave(target, kKeptBytesLimit, kArrivalTimeMs,
                                             [self, target, secret](bool saved, ByteBuffer bytes) {
                                                 auto keeper = self.lock();
                                                 if (!keeper) return;
                                                 std::shared_ptr<ClipboardContents> contents;
                                                 if (saved) {
                                                     contents =
                                                         std::make_shared<ClipboardContents>();
                                                     contents->target = target;
                                                     contents->bytes = std::move(bytes);
                                                     contents->secret = secret;
                                                 }
                                                 (*keeper)->OnArrived(saved, std::move(contents));
                                             });
}

void ClipboardKeeper::OnArrived(bool saved, std::shared_ptr<const ClipboardContents> contents) {
    if (!m_arriving) return;
    m_arriving = false;
    if (saved) m_kept = std::move(contents);
    if (m_restorePending) {
        m_restorePending = false;
        PutBack();
    }
}

void ClipboardKeeper::NoteCapturesCopy() {
    m_captureCopy = m_context.platform.CurrentClipboardCopy();
    m_copyNoted = true;
}

void ClipboardKeeper::Restore(std::uint32_t captureSequence) {
    Platform& platform = m_context.platform;
    if (platform.ClipboardSequence() == captureSequence) {
        // Nothing was copied: the clipboard still holds what it held.
        m_kept.reset();
        m_arriving = false;
        return;
    }
    // Showing the translation can take a while, long enough for the user to copy something else.
    if (!m_copyNoted) m_captureCopy = platform.CurrentClipboardCopy();
    if (m_arriving) {
        m_restorePending = true;
        return;
    }
    PutBack();
}

void ClipboardKeeper::PutBack() {
    Platform& platform = m_context.platform;
    // Taking contents back makes a change of its own: its notification must not count as a copy.
    // Set before, as the notification may come while the clipboard is taken.
    const std::uint32_t quietBefore = m_quietUntil;
    if (m_kept) m_quietUntil = platform.TickCount() + kQuietAfterRestoreMs;
    if (!platform.PutBackClipboard(m_kept, m_captureCopy)) m_quietUntil = quietBefore;
    // The platform holds what it serves; the next Save takes it from there.
    m_kept.reset();
}
