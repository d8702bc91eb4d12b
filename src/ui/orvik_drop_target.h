// SPDX-License-Identifier: GPL-3.0-or-later
// Text dropped on the main window is translated like any outside text.
#pragma once

#include <wx/dnd.h>

class Application;

class OrvikDropTarget : public wxTextDropTarget {
  public:
    explicit OrvikDropTarget(Application& app) : m_app(app) {}

    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

  private:
    Application& m_app;
};
