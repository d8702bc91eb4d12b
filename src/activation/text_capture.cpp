// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_capture.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "application/application.h"
#include "application/clipboard_selection.h"
#include "dictionary/letters.h"
#include "platform/platform.h"
#include "settings/settings.h"

namespace {

KeyInput Key(InjectedKey key, bool down, char letter = 0) {
    KeyInput input;
    input.key = key;
    input.letter = letter;
    input.down = down;
    return input;
}

// Opening can fail while another program holds the clipboard open; it is given 150 ms.
constexpr int kOpenAttempts = 4;
constexpr unsigned kOpenRetryMs = 50;

}  // namespace

wxString FirstWordsOf(const std::string& utf8) {
    if (utf8.size() <= kClipboardTextLimit) return wxString::FromUTF8(utf8.data(), utf8.size());
    // utf8[cut] starts the first character that does not fit.
    size_t cut = kClipboardTextLimit;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    wxString kept = wxString::FromUTF8(utf8.data(), cut);
    size_t next = cut + 1;
    while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
    const wxString after = wxString::FromUTF8(utf8.data() + cut, next - cut);
    // A word the cut goes through is left out whole, not looked up as another word.
    if (!after.empty() && IsLetter(after[0])) {
        while (!kept.empty() && IsLetter(kept.Last())) kept.RemoveLast();
    }
    return kept;
}

void SimulateCopy(const CaptureContext& context, bool releaseShortcut) {
    Platform& platform = context.platform;
    const Hotkey& hotkey = context.settings.hotkey;
    if (releaseShortcut && hotkey.IsValid()) {
        // The user is probably still holding the shortcut; the copy must not be read as
        // Ctrl+Alt+Insert. All three modifiers go up whatever the shortcut uses.
        platform.SendKeys({Key(InjectedKey::Control, false), Key(InjectedKey::Alt, false),
                           Key(InjectedKey::Shift, false),
                           Key(InjectedKey::Letter, false, static_cast<char>(hotkey.keyCode))});
    }
    platform.SendKeys({Key(InjectedKey::Control, true), Key(InjectedKey::Insert, true),
                       Key(InjectedKey::Insert, false), Key(InjectedKey::Control, false)});
    platform.SendKeys({Key(InjectedKey::Control, false)});
}

bool ReadClipboardText(const CaptureContext& context, wxString& text) {
    text.clear();
    wxClipboardBase& clipboard = context.clipboard;
    Platform& platform = context.platform;
    ClipboardSelection useClipboard(clipboard, false);
    bool opened = clipboard.Open();
    for (int attempt = 1; !opened && attempt < kOpenAttempts; ++attempt) {
        platform.Sleep(kOpenRetryMs);
        opened = clipboard.Open();
    }
    if (!opened || !clipboard.IsOpened()) return false;
    // A password manager's copy is meant for one paste, not for lookups (or the history).
    if (platform.ClipboardMarkedSecret()) {
        clipboard.Close();
        return false;
    }
    // Straight from the owner, so that of a huge copy only the start is read; through the toolkit
    // only when the owner cannot be asked that way (this program itself, an owner without UTF-8).
    std::string utf8;
    // One byte past the limit tells a text that ends there from a longer one.
    switch (platform.ReadClipboardText(utf8, kClipboardTextLimit + 1)) {
        case Platform::ClipboardText::Read:
            clipboard.Close();
            text = TrimToLetters(FirstWordsOf(utf8));
            return !text.empty();
        case Platform::ClipboardText::TooLong:
        case Platform::ClipboardText::NoText:
            clipboard.Close();
            return false;
        case Platform::ClipboardText::Unknown:
            break;
    }
    wxTextDataObject data;
    if (!clipboard.GetData(data)) {
        clipboard.Close();
        return false;
    }
    clipboard.Close();
    // Every character takes at least one byte: no more characters than that can be used.
    text = TrimToLetters(FirstWordsOf(data.GetText().Left(kClipboardTextLimit + 1).utf8_string()));
    return !text.empty();
}

bool ReadFocusedSelection(const CaptureContext& context, wxString& text) {
    text.clear();
    std::string utf8;
    if (!context.platform.ReadFocusedSelection(utf8, kClipboardTextLimit + 1)) return false;
    text = TrimToLetters(FirstWordsOf(utf8));
    return true;
}

UserSelection ReadUserSelection(const CaptureContext& context, wxString& text) {
    text.clear();
    std::string utf8;
    switch (context.platform.ReadUserSelection(utf8, kClipboardTextLimit + 1)) {
        case Platform::SelectionRead::Read:
            text = TrimToLetters(FirstWordsOf(utf8));
            return UserSelection::Read;
        case Platform::SelectionRead::Nothing:
            return UserSelection::Nothing;
        case Platform::SelectionRead::Refused:
            break;
    }
    return UserSelection::Refused;
}

bool TranslateClipboard(const CaptureContext& context) {
    wxString text;
    if (!ReadClipboardText(context, text)) return false;
    return context.app.Translate(text);
}

bool TranslateClipboardAt(const CaptureContext& context, const wxPoint& point) {
    wxString text;
    if (!ReadClipboardText(context, text)) return false;
    return context.app.TranslateAt(text, point);
}
