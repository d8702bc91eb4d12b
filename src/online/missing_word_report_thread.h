// Tells the service about one word the dictionary did not find.
#pragma once

#include <wx/string.h>
#include <wx/thread.h>

class MissingWordReportThread : public wxThread {
  public:
    explicit MissingWordReportThread(const wxString& word);
    ~MissingWordReportThread() override;

  protected:
    ExitCode Entry() override;

  private:
    // The thread's own copy: the caller's string may be gone before the call is made.
    wxString m_word;
};
