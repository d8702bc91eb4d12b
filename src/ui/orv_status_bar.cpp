// SPDX-License-Identifier: GPL-3.0-or-later
#include "orv_status_bar.h"

#include "application/application.h"
#include "language/translation.h"
#include "orv_frame.h"

// Composes the strip's one-line page and shows it. A note wins over the update notice, and the
// notice over the version line. The constructor and ShowNote each build the whole page afresh from
// the application's update flag, so an empty note brings the usual line back.
const char* const DownloadAddress = "http://orvik.sourceforge.net/download.html";

#include "pages/page_composer.h"
#include "pages/page_trace.h"

const char OrvStatusBar::kName[] = "orvikStatusStrip";

wxString BuildStatusPage(bool updateAvailable, const wxString& colour, const wxString& note) {
    wxString page;
    page.reserve(300);
    page << L"<body text=" << colour
         << L"><font face=Verdana size=-3><div align=right>"
            L"<table cellpadding=1 cellspacing=0><tr><td><space height=2 /></td></tr><tr><td>";
    // A note is plain text: escaped, a "<" in it shows as a character and opens no tag.
    if (!note.empty())
        page << EscapeHtml(note) << L"<space width=2 />";
    else if (updateAvailable)
        page << Tr("свали по-нова версия") << L"</td><td><a href=" << DownloadAddress
             << L"><img src=update.png /><space width=1 /></a>";
    else
        page << L"orvik " << ORVIK_VERSION << L"<space width=2 />";
    page << L"</td></tr></table></div></font></body>";
    return page;
}

OrvStatusBar::OrvStatusBar(wxWindow* parent)
    : HtmlView(parent, wxHW_SCROLLBAR_NEVER | wxHW_NO_SELECTION) {
    // The cast gives null when the parent's parent is not an OrvFrame.
    m_owner = parent ? dynamic_cast<OrvFrame*>(parent->GetParent()) : nullptr;
    SetName(kName);
    SetBorders(0);
    const FrameContext* context = Context();
    // Without a context there is no update flag to ask, and the strip shows the version line.
    SetPage(BuildStatusPage(context && context->app.IsUpdateAvailable(), Colours().quiet));
}

OrvStatusBar::~OrvStatusBar() = default;

void OrvStatusBar::ShowNote(const wxString& note) {
    const FrameContext* context = Context();
    const wxString page =
        BuildStatusPage(context && context->app.IsUpdateAvailable(), Colours().quiet, note);
    SetPage(page);
    // In the page trace as "status", so that the end-to-end tests read the note from outside.
    AppendPageTrace("status", page);
}
