// Text dropped on the main window is translated like any outside text.
#pragma once

#include <wx/dnd.h>

class OrvikDropTarget : public wxTextDropTarget {
  public:
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;
};
