// Asks the service once whether a newer version of the program exists.
#pragma once

#include <wx/thread.h>

#include <atomic>

class CheckForUpdateThread : public wxThread {
  public:
    // `updateAvailable` is the application's flag; it outlives the thread.
    explicit CheckForUpdateThread(std::atomic<bool>& updateAvailable);
    ~CheckForUpdateThread() override;

  protected:
    ExitCode Entry() override;

  private:
    std::atomic<bool>& m_updateAvailable;
};
