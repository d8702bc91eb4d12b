/*
 * Plays the system clipboard from plain fields, so a test can fill it, make it fail and read back
 * the counters. AddData, SetData and GetData fail while it is closed, whereas IsSupported and
 * Clear work either way. AddData turns its object into flags and copies, and GetData answers from
 * those.
 */
#include "scripted_clipboard.h"

#include <wx/dataobj.h>

bool ScriptedClipboard::Open() {
    // A call while already open fails without using up a scripted failure. With openFailures at 2,
    // two calls fail, the third succeeds and opens becomes 1.
    if (opened) return false;
    if (openFailures > 0) {
        --openFailures;
        return false;
    }
    opened = true;
    ++opens;
    return true;
}

void ScriptedClipboard::Close() {
    if (opened) ++closes;
    opened = false;
}

bool ScriptedClipboard::AddData(wxDataObject* data) {
    // Owned from here on even if the call then fails, so the caller must not delete it.
    stored.reset(data);
    if (!opened) return false;
    hasPicture = dynamic_cast<wxBitmapDataObject*>(data) != nullptr;
    hasFiles = false;
    hasText = false;
    if (auto* fileData = dynamic_cast<wxFileDataObject*>(data)) {
        hasFiles = true;
        files = fileData->GetFilenames();
    }
    if (auto* textData = dynamic_cast<wxTextDataObject*>(data)) {
        hasText = true;
        text = textData->GetText();
    }
    return true;
}

bool ScriptedClipboard::SetData(wxDataObject* data) {
    if (opened) {
        hasPicture = hasFiles = hasText = false;
    }
    return AddData(data);
}

bool ScriptedClipboard::IsSupported(const wxDataFormat& format) {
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

bool ScriptedClipboard::GetData(wxDataObject& data) {
    if (!opened || getDataFails) return false;
    ++reads;
    // A picture is only a flag: success leaves the caller's bitmap untouched.
    if (dynamic_cast<wxBitmapDataObject*>(&data)) return hasPicture;
    if (auto* fileData = dynamic_cast<wxFileDataObject*>(&data)) {
        if (!hasFiles) return false;
        for (const wxString& f : files) fileData->AddFile(f);
        return true;
    }
    if (auto* textData = dynamic_cast<wxTextDataObject*>(&data)) {
        if (!hasText) return false;
        textData->SetText(text);
        return true;
    }
    return false;
}

void ScriptedClipboard::Clear() {
    ++clears;
    hasPicture = hasFiles = hasText = false;
    text.clear();
    files.clear();
}
