// SPDX-License-Identifier: GPL-3.0-or-later
// Collecting the log messages of a test.
#pragma once

#include <wx/log.h>
#include <wx/string.h>

#include <vector>

// Collects the log messages issued while it lives (they are still printed on stderr).
class LogCapture : public wxLog {
  public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<wxString>& Messages() const { return m_messages; }
    // Only the messages logged as errors.
    const std::vector<wxString>& Errors() const { return m_errors; }
    bool Contains(const wxString& text) const;

  protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

  private:
    std::vector<wxString> m_messages;
    std::vector<wxString> m_errors;
    wxLog* m_previous;
};
