#include <wx/config.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "orv_frame.h"
#include "orvik_drop_target.h"
#include "orvtml.h"
#include "skin.h"

namespace {

// The work area of the desktop with one display, else the whole display under the point.
wxRect DisplayAreaUnder(const wxPoint& point) {
    if (wxDisplay::GetCount() == 1) return wxGetClientDisplayRect();
    int index = wxDisplay::GetFromPoint(point);
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetGeometry();
}

wxIconBundle SkinIcons() {
    wxIconBundle icons;
    for (int size : {16, 32, 48, 256}) {
        wxString path = GetSkin().FindFile(wxString::Format("orvik%d.png", size));
        if (path.empty()) continue;
        wxIcon icon;
        if (icon.LoadFile(path, wxBITMAP_TYPE_PNG)) icons.AddIcon(icon);
    }
    return icons;
}

}  // namespace

OrvLeftFrame::OrvLeftFrame(wxWindow* parent, wxWindowID id, const wxString& title)
    : OrvFrame(parent, id, title) {
    LoadBackground();

    wxConfigBase* config = wxConfigBase::Get(true);
    long x = 0, y = 0;
    if (config && config->Read("posx", &x) && config->Read("posy", &y))
        Move(static_cast<int>(x), static_cast<int>(y));
    else
        Move(FirstFramePosition(DisplayAreaUnder(wxGetMousePosition()), GetSize()));

    wxIconBundle icons = SkinIcons();
    if (!icons.IsEmpty()) SetIcons(icons);

    wxString page = GetSkin().GetSkinPage();
    if (!page.empty()) m_view->LoadPage(page);
    SendSizeEvent();
    SetDropTarget(new OrvikDropTarget);
}

OrvLeftFrame::~OrvLeftFrame() = default;
