// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_clipboard.h"

#include <wx/app.h>
#include <wx/dataobj.h>

#include "fake_platform.h"

// Holds the clipboard's contents as three flags with a text and file names, and serves opens,
// reads and writes from them. Built on a FakePlatform, it installs callbacks there that list the
// contents, answer for a target and take contents put back, so that both show one clipboard. Data
// can be read or written only between a successful Open and Close, while Clear and
// CopyByOtherApplication work at any time. Writes also update the platform's ownership and change
// counter.
FakeClipboard::FakeClipboard(FakePlatform& platform) : m_platform(&platform) {
    platform.offeredTargets = [this] {
        std::vector<std::string> targets;
        if (hasPicture) targets.push_back("image/png");
        if (hasFiles) targets.push_back("text/uri-list");
        if (hasText) targets.push_back("UTF8_STRING");
        return targets;
    };
    platform.answerFor = [this](const std::string& target) {
        if (target == "image/png") return std::string(kPictureBytes);
        if (target == "text/uri-list") {
            std::string list;
            for (const wxString& f : files) list += "file://" + f.utf8_string() + "\r\n";
            return list;
        }
        return text.utf8_string();
    };
    platform.onPutBack = [this](const ClipboardContents* contents) {
        hasPicture = hasFiles = hasText = false;
        text.clear();
        // Null contents stand for an emptied clipboard, which the lines above have already set up.
        if (!contents) return;
        const std::string& target = contents->target;
        hasPicture = target.rfind("image/", 0) == 0;
        hasFiles = target == "text/uri-list";
        // A target that is neither a picture nor a file list counts as text.
        hasText = !hasPicture && !hasFiles;
        const ByteBuffer& bytes = contents->bytes;
        // STRING is Latin-1 by X convention, one byte per character: the byte E9 is é there but
        // would be malformed as UTF-8.
        if (target == "STRING") {
            text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
        } else if (hasText) {
            text = wxString::FromUTF8(bytes.data(), bytes.size());
        }
    };
}

// The callbacks capture this object, so they must go with it. The platform has to outlive the
// clipboard, since it is written to here.
FakeClipboard::~FakeClipboard() {
    if (!m_platform) return;
    m_platform->offeredTargets = nullptr;
    m_platform->answerFor = nullptr;
    m_platform->onPutBack = nullptr;
}

bool FakeClipboard::Open() {
    // The toolkit fails an assertion here: the clipboard may be opened by one reader at a time.
    if (m_opened) {
        ++nestedOpens;
        return false;
    }
    // A failure is used up by the call it refuses: with openFailures at 2, two calls fail and the
    // third succeeds. A nested open is refused earlier and uses none up.
    if (openFailures > 0) {
        --openFailures;
        return false;
    }
    m_opened = true;
    ++opens;
    return true;
}

void FakeClipboard::Close() {
    // Closing a clipboard that is not open is not counted, so opens and closes are equal when the
    // program has closed what it opened.
    if (m_opened) ++closes;
    m_opened = false;
}

bool FakeClipboard::AddData(wxDataObject* data) {
    // The object is taken over even when the call is refused, so the caller must not delete it in
    // either case.
    stored.reset(data);
    if (!m_opened) return false;
    ++writes;
    // The flags describe the newest object alone: text added after a picture leaves hasPicture
    // false.
    hasPicture = dynamic_cast<wxBitmapDataObject*>(data) != nullptr;
    hasFiles = false;
    hasText = false;
    if (auto* kept = dynamic_cast<wxCustomDataObject*>(data)) {
        // Kept bytes put back under their own type.
        const wxString type = kept->GetFormat().GetId();
        hasPicture = type.StartsWith("image/");
        hasFiles = type == "text/uri-list";
    }
    if (auto* fileData = dynamic_cast<wxFileDataObject*>(data)) {
        hasFiles = true;
        files = fileData->GetFilenames();
    }
    if (auto* textData = dynamic_cast<wxTextDataObject*>(data)) {
        hasText = true;
        text = textData->GetText();
    }
    if (m_platform) {
        m_platform->clipboardOwnedHere = true;
        ++m_platform->clipboardSequence;
        // The queued call captures the platform and not this object, so it can still run after the
        // clipboard is destroyed; the platform must exist until then.
        FakePlatform* platform = m_platform;
        wxTheApp->CallAfter([platform] { platform->FireClipboardNotification(); });
    }
    return true;
}

bool FakeClipboard::SetData(wxDataObject* data) {
    // On a closed clipboard the contents stay as they were, and AddData then refuses the call.
    if (m_opened) {
        hasPicture = hasFiles = hasText = false;
        text.clear();
    }
    return AddData(data);
}

bool FakeClipboard::IsSupported(const wxDataFormat& format) {
    switch (format.GetType()) {
        case wxDF_BITMAP:
            return hasPicture;
        case wxDF_FILENAME:
            return hasFiles;
        case wxDF_TEXT:
        case wxDF_UNICODETEXT:
            return hasText;
        default:
            return false;
    }
}

bool FakeClipboard::GetData(wxDataObject& data) {
    if (!m_opened || getDataFails) return false;
    ++reads;
    // The text is kept before duringRead runs, as that may change it: if the text is "old" and the
    // events copy "new", this read still returns "old".
    const bool hadText = hasText;
    const wxString before = text;
    if (duringRead) {
        // Moved out and cleared before the call, so a GetData made by the events themselves does
        // not run them again.
        std::function<void()> events = std::move(duringRead);
        duringRead = nullptr;
        events();
    }
    if (dynamic_cast<wxBitmapDataObject*>(&data)) return hasPicture;
    if (auto* fileData = dynamic_cast<wxFileDataObject*>(&data)) {
        if (!hasFiles) return false;
        for (const wxString& f : files) fileData->AddFile(f);
        return true;
    }
    if (auto* textData = dynamic_cast<wxTextDataObject*>(&data)) {
        if (!hadText) return false;
        textData->SetText(before);
        return true;
    }
    return false;
}

void FakeClipboard::Clear() {
    ++writes;
    ++clears;
    hasPicture = hasFiles = hasText = false;
    text.clear();
    files.clear();
    if (m_platform) {
        // The counter shows the change, but no notification is queued for it.
        m_platform->clipboardOwnedHere = false;
        ++m_platform->clipboardSequence;
    }
}

void FakeClipboard::CopyByOtherApplication(const wxString& newText, bool notify) {
    hasPicture = hasFiles = false;
    hasText = true;
    text = newText;
    files.clear();
    if (!m_platform) return;
    m_platform->clipboardOwnedHere = false;
    if (notify) {
        // ChangeClipboard raises the counter itself; the other branch does so by hand, so that a
        // copy adds exactly one either way.
        m_platform->ChangeClipboard();
    } else {
        ++m_platform->clipboardSequence;
    }
}
