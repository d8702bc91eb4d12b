// The status strip: one right-aligned line with the program's name and version, or a notice to
// download a newer version when the update check found one before the frame was built.
#pragma once

#include "orvtml.h"

class OrvStatusBar : public Orvtml {
  public:
    explicit OrvStatusBar(wxWindow* parent);
    ~OrvStatusBar() override;
};

// The strip's HTML for the given state of the update flag (the owner frame's application says
// whether a newer version was found).
wxString BuildStatusPage(bool updateAvailable, const wxString& colour = PageColours().quiet);

// Where the update notice sends the user.
extern const char* const DownloadAddress;
