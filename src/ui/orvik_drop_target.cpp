#include "orvik_drop_target.h"

#include "orv_app.h"

bool OrvikDropTarget::OnDropText(wxCoord, wxCoord, const wxString& text) {
    wxGetApp().Translate(text);
    // The drop is accepted even when nothing in it was a word.
    return true;
}
