// SPDX-License-Identifier: GPL-3.0-or-later
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "frame_placement.h"
#include "html_view.h"
#include "orv_frame.h"
#include "orvik_drop_target.h"
#include "sharp_pictures.h"
#include "skin/skin.h"

namespace {

// Sets up the window on top of OrvFrame: background, position, page and drop target in the
// constructor, the icons only after the first paint. SkinIcons gathers those picture sizes that
// the skin has and that decode, so its bundle may be empty, and then no icons are set.
wxIconBundle SkinIcons(const Skin& skin) {
    wxIconBundle icons;
    for (int size : {16, 32, 48, 256}) {
        wxString path = skin.FindFile(wxString::Format("orvik%d.png", size));
        if (path.empty()) continue;
        wxIcon icon;
        if (icon.LoadFile(path, wxBITMAP_TYPE_PNG)) icons.AddIcon(icon);
    }
    return icons;
}

}  // namespace

OrvLeftFrame::OrvLeftFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                           const FrameContext& context)
    : OrvFrame(parent, id, title, context) {
    LoadBackground();

    if (!RestorePosition())
        PlaceAt(FirstFramePosition(DisplayAreaAt(wxGetMousePosition()), GetSize()));

    // The icons are for the desktop's task list and window switcher, not for the window's
    // first picture: decoding them waits until that picture is on the screen.
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        event.Skip();
        if (m_iconsAsked) return;
        // Set before the work is queued, so that later paints do not queue it again.
        m_iconsAsked = true;
        CallAfter([this] {
            const wxIconBundle icons = SkinIcons(Context().skin);
            if (!icons.IsEmpty()) SetIcons(icons);
        });
    });

    // At a scale factor of 2 or more the page is read here, so that WithSharpPictures can change
    // its HTML before it is shown. If reading fails, the view loads the page itself, as it does at
    // lower scales.
    wxString page = context.skin.GetSkinPage();
    if (!page.empty() && GetContentScaleFactor() >= 2) {
        wxString html;
        wxFFile file(page, "rb");
        if (file.IsOpened() && file.ReadAll(&html, wxConvUTF8))
            m_view->SetPage(WithSharpPictures(html, wxPathOnly(page) + wxFILE_SEP_PATH));
        else
            m_view->LoadPage(page);
    } else if (!page.empty()) {
        m_view->LoadPage(page);
    }
    SendSizeEvent();
    // The window takes ownership of the drop target.
    SetDropTarget(new OrvikDropTarget(context.app));
}

OrvLeftFrame::~OrvLeftFrame() = default;
