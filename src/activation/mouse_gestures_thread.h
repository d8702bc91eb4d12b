// The background thread that samples the cursor every 40 ms and reports each recognised gesture
// with the point where it began.
#pragma once

#include <wx/gdicmn.h>
#include <wx/thread.h>

#include <functional>

class Platform;

class MouseGesturesThread : public wxThread {
  public:
    using Report = std::function<void(const wxPoint& point)>;

    // report runs on this thread; it must only queue work for the GUI thread. The platform
    // outlives the thread.
    MouseGesturesThread(Platform& platform, Report report);

  protected:
    // Samples until the thread is asked to stop (the program never asks: it ends with it).
    ExitCode Entry() override;

  private:
    Platform& m_platform;
    Report m_report;
};
