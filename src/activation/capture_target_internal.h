// Inside the capture code: the clipboard in use and the application's entry points, as installed
// by SetCaptureClipboard / SetCaptureTarget.
#pragma once

#include "activation/text_capture.h"

wxClipboardBase& CaptureClipboard();
bool CaptureTranslate(const wxString& text);
bool CaptureTranslateAt(const wxString& text, const wxPoint& point);
void CaptureRaiseMainWindow();
