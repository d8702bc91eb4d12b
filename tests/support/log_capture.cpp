// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_capture.h"

// Stands in as wxLog's active target, storing each record and passing it on, then hands the place
// back to the previous target, so nested captures must be destroyed innermost first.
LogCapture::LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}

LogCapture::~LogCapture() {
    wxLog::SetActiveTarget(m_previous);
}

bool LogCapture::Contains(const wxString& text) const {
    for (const wxString& message : m_messages)
        if (message.Contains(text)) return true;
    return false;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) {
    m_messages.push_back(msg);
    if (level == wxLOG_Error) m_errors.push_back(msg);
    if (m_previous) m_previous->LogRecord(level, msg, info);
}
