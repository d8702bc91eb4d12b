// SPDX-License-Identifier: GPL-3.0-or-later
// The status strip: one right-aligned line with the program's name and version, or a notice to
// download a newer version when the update check found one before the frame was built.
#pragma once

#include "html_view.h"

class OrvStatusBar : public HtmlView {
  public:
    explicit OrvStatusBar(wxWindow* parent);
    ~OrvStatusBar() override;
    // The note in place of the version line; empty for the usual line.
    void ShowNote(const wxString& note);

    // The window's name, by which the frame finds it.
    static const char kName[];
};

// The strip's HTML for the given state of the update flag (the owner frame's application says
// whether a newer version was found); a note, when given, stands in place of the version.
wxString BuildStatusPage(bool updateAvailable, const wxString& colour = PageColours().quiet,
                         const wxString& note = wxString());

// Where the update notice sends the user.
extern const char* const DownloadAddress;
