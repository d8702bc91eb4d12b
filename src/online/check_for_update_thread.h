// Asks the service once whether a newer version of the program exists.
#pragma once

#include <wx/thread.h>

// The version the program reports about itself.
extern const char ProgramVersion[];

class CheckForUpdateThread : public wxThread {
  public:
    // `updateAvailable` is the application's flag; it outlives the thread.
    explicit CheckForUpdateThread(volatile bool& updateAvailable);
    ~CheckForUpdateThread() override;

  protected:
    ExitCode Entry() override;

  private:
    volatile bool& updateAvailable;
};
