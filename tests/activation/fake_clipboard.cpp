/*
 * Keeps one text in memory and mirrors its ownership and change counter into the fake platform.
 * SetData and Clear act for the program; CopyByOtherApplication replaces the text from outside. A
 * read can run test events midway.
 */
#include "fake_clipboard.h"

#include <wx/app.h>
#include <wx/dataobj.h>

#include "fake_platform.h"

bool FakeClipboard::Open() {
    // wxWidgets fails an assertion here: the clipboard may be opened by one reader at a time.
    if (opened) ++nestedOpens;
    if (openFailures > 0) {
        --openFailures;
        return false;
    }
    opened = true;
    return true;
}

bool FakeClipboard::SetData(wxDataObject* data) {
    ++writes;
    hasText = false;
    text.clear();
    if (auto* textData = dynamic_cast<wxTextDataObject*>(data)) {
        hasText = true;
        text = textData->GetText();
    }
    // The clipboard owns the object it is given, so the text is copied out before this.
    delete data;
    platform.clipboardOwnedHere = true;
    ++platform.clipboardSequence;
    FakePlatform* fake = &platform;
    wxTheApp->CallAfter([fake] { fake->FireClipboardNotification(); });
    return true;
}

bool FakeClipboard::IsSupported(const wxDataFormat& format) {
    return hasText && (format == wxDF_TEXT || format == wxDF_UNICODETEXT);
}

bool FakeClipboard::GetData(wxDataObject& data) {
    auto* textData = dynamic_cast<wxTextDataObject*>(&data);
    // Taken before the events run: if they copy "world" over "x y z", this read still returns "x y
    // z".
    const wxString before = text;
    const bool hadText = hasText;
    if (duringRead) {
        // Emptied before the call, so a read nested in the events does not run them again.
        std::function<void()> events = std::move(duringRead);
        duringRead = nullptr;
        events();
    }
    // The owner answers with what it held when asked.
    if (!hadText || !textData) return false;
    textData->SetText(before);
    return true;
}

void FakeClipboard::Clear() {
    ++writes;
    hasText = false;
    text.clear();
    platform.clipboardOwnedHere = false;
    // Unlike SetData, this queues no notification; only the counter shows the change.
    ++platform.clipboardSequence;
}

void FakeClipboard::CopyByOtherApplication(const wxString& newText, bool notify) {
    hasText = true;
    text = newText;
    platform.clipboardOwnedHere = false;
    if (notify) {
        platform.ChangeClipboard();
    } else {
        ++platform.clipboardSequence;
    }
}
