#include "clipboard_keeper.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <algorithm>

#include "application/clipboard_selection.h"
#include "platform/platform.h"
#include "text_capture.h"

namespace {

// The picture formats kept as they were offered, most common first.
const char* const kPictureTargets[] = {"image/png", "image/jpeg", "image/gif",
                                       "image/bmp", "image/webp", "image/tiff"};
const char kFileListTarget[] = "text/uri-list";
// Text in UTF-8 first; some programs offer only Latin-1 (STRING).
const char* const kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING"};

// A screenshot of a large screen, uncompressed, fits; the bytes are held only until they are back.
constexpr std::size_t kKeptBytesLimit = 128 * 1024 * 1024;
// A program encoding a large picture on request can take a while; past this the contents are
// taken as lost.
constexpr unsigned kArrivalTimeMs = 3000;

// A restore makes the clipboard change; notifications this long after it are not a copy.
constexpr std::uint32_t kQuietAfterRestoreMs = 1000;

const char* OfferedPictureType(wxClipboardBase& clipboard) {
    for (const char* type : kPictureTargets)
        if (clipboard.IsSupported(wxDataFormat(type))) return type;
    return nullptr;
}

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

wxDataObject* KeptContents(const std::string& target, const std::string& bytes) {
    if (target == "STRING")
        return new wxTextDataObject(wxString(bytes.data(), wxConvISO8859_1, bytes.size()));
    if (std::find(std::begin(kTextTargets), std::end(kTextTargets), target) !=
        std::end(kTextTargets)) {
        const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        // Text that is not valid UTF-8 would come back empty: it goes back as its bytes instead.
        if (!text.empty() || bytes.empty()) return new wxTextDataObject(text);
    }
    // The bytes themselves: decoding and encoding a picture again would hand back another file.
    auto* kept = new wxCustomDataObject(wxDataFormat(target));
    kept->SetData(bytes.size(), bytes.data());
    return kept;
}

void SaveClipboard(const CaptureContext& context, wxDataObject*& snapshot) {
    delete snapshot;
    snapshot = nullptr;
    wxClipboardBase& clipboard = context.clipboard;
    ClipboardSelection useClipboard(clipboard, false);
    clipboard.Open();
    if (!clipboard.IsOpened()) return;
    // One format only, the first offered of these: a clipboard with a picture and its
    // description gets the picture back.
    wxDataObject* saved = nullptr;
    if (const char* type = OfferedPictureType(clipboard)) {
        // The picture's own bytes, given back byte for byte: decoding and encoding it again
        // would hand the user a different file.
        saved = new wxCustomDataObject(wxDataFormat(type));
    } else if (clipboard.IsSupported(wxDF_BITMAP)) {
        saved = new wxBitmapDataObject();
    } else if (clipboard.IsSupported(wxDF_FILENAME)) {
        saved = new wxFileDataObject();
    } else if (clipboard.IsSupported(wxDF_UNICODETEXT) || clipboard.IsSupported(wxDF_TEXT)) {
        // Either kind of text: some programs offer only UTF-8 text, some only plain.
        saved = new wxTextDataObject();
    }
    if (saved) {
        if (clipboard.GetData(*saved)) {
            snapshot = saved;
        } else {
            delete saved;
        }
    }
    clipboard.Close();
}

void RestoreClipboard(const CaptureContext& context, std::uint32_t captureSequence,
                      wxDataObject*& snapshot, std::uint32_t& quietUntil) {
    Platform& platform = context.platform;
    wxClipboardBase& clipboard = context.clipboard;
    ClipboardSelection useClipboard(clipboard, false);
    if (platform.ClipboardSequence() == captureSequence) {
        // Nothing was copied: the clipboard still holds what it held.
        delete snapshot;
        snapshot = nullptr;
        return;
    }
    if (snapshot) {
        clipboard.Open();
        if (!clipboard.IsOpened()) return;
        quietUntil = platform.TickCount() + kQuietAfterRestoreMs;
        wxDataObject* restored = snapshot;
        snapshot = nullptr;
        clipboard.SetData(restored);  // the clipboard owns it from here, even on failure
        clipboard.Close();
        return;
    }
    clipboard.Open();
    if (clipboard.IsOpened()) {
        // Clear empties only a clipboard the program owns (on X11 it gives up the selection),
        // so it takes the clipboard first: the copied text must not stay behind.
        clipboard.SetData(new wxTextDataObject(wxString()));
        clipboard.Clear();
        clipboard.Close();
    }
}

ClipboardKeeper::ClipboardKeeper(const CaptureContext& context, std::uint32_t& quietUntil)
    : m_context(context),
      m_quietUntil(quietUntil),
      m_self(std::make_shared<ClipboardKeeper*>(this)) {}

ClipboardKeeper::~ClipboardKeeper() {
    delete m_snapshot;
}

void ClipboardKeeper::Save() {
    delete m_snapshot;
    m_snapshot = nullptr;
    m_arriving = false;
    m_restorePending = false;
    Platform& platform = m_context.platform;
    // This program's own contents (put back after an earlier capture, or copied from the
    // translation) are read in the process, without a round trip through the display.
    if (platform.ClipboardOwnedHere()) {
        SaveClipboard(m_context, m_snapshot);
        return;
    }
    const std::string target = ChooseKeptTarget(platform.ClipboardTargets());
    if (target.empty()) return;
    std::weak_ptr<ClipboardKeeper*> self = m_self;
    m_arriving = platform.BeginClipboardSave(target, kKeptBytesLimit, kArrivalTimeMs,
                                             [self, target](bool saved, const std::string& bytes) {
                                                 if (auto keeper = self.lock())
                                                     (*keeper)->OnArrived(saved, target, bytes);
                                             });
}

void ClipboardKeeper::OnArrived(bool saved, const std::string& target, const std::string& bytes) {
    if (!m_arriving) return;
    m_arriving = false;
    if (saved) m_snapshot = KeptContents(target, bytes);
    if (m_restorePending) {
        m_restorePending = false;
        RestoreClipboard(m_context, m_restoreSequence, m_snapshot, m_quietUntil);
    }
}

void ClipboardKeeper::Restore(std::uint32_t captureSequence) {
    if (m_arriving) {
        m_restorePending = true;
        m_restoreSequence = captureSequence;
        return;
    }
    RestoreClipboard(m_context, captureSequence, m_snapshot, m_quietUntil);
}
