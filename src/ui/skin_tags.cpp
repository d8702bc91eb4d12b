// SPDX-License-Identifier: GPL-3.0-or-later
// ORVINPUT, ORVDISPLAY and ORVSTATUS place the program's windows in a layout page; SPACE leaves
// an exact gap. None of them has content or an end tag.
#include "skin_tags.h"

#include <wx/html/htmlwin.h>
#include <wx/html/winpars.h>
#include <wx/window.h>

#include <algorithm>
// Expects the declarations above; it is meant for the HTML library's own tag modules.
#include <wx/html/m_templ.h>

#include "html_view.h"
#include "orv_display.h"
#include "orv_input.h"
#include "orv_space_cell.h"
#include "orv_status_bar.h"

namespace {

int IntParam(const wxHtmlTag& tag, const char* name, int fallback) {
    int value = fallback;
    if (tag.HasParam(name) && !tag.GetParamAsInt(name, &value)) value = fallback;
    return value;
}

// The window takes its own size in the page.
void InsertWindow(wxHtmlWinParser* parser, wxWindow* window) {
    window->Show(true);
    parser->GetContainer()->InsertCell(new wxHtmlWidgetCell(window, 0));
}

// No gap is wider or higher than a screen or so: a page cannot make a view of absurd size.
constexpr int kMaxSpace = 4096;

int SpaceParam(const wxHtmlTag& tag, const char* name) {
    return std::clamp(IntParam(tag, name, 0), 0, kMaxSpace);
}

// The view that is parsing the page parents every window the tags create; only a layout view
// does (a page in any other view, with whatever it took from outside, places no window).
wxWindow* ParsingWindow(wxHtmlWinParser* parser) {
    wxHtmlWindowInterface* face = parser->GetWindowInterface();
    auto* view = face ? dynamic_cast<HtmlView*>(face->GetHTMLWindow()) : nullptr;
    return view && view->AcceptsLayoutTags() ? view : nullptr;
}

template <class Window>
void PlaceSizedWindow(wxHtmlWinParser* parser, const wxHtmlTag& tag) {
    wxWindow* parent = ParsingWindow(parser);
    if (!parent) return;
    Window* window = new Window(parent);
    int width = IntParam(tag, "width", -1);
    int height = IntParam(tag, "height", -1);
    window->SetSize(width, height);
    InsertWindow(parser, window);
    window->UpdateWindowUI(wxUPDATE_UI_NONE);
}

}  // namespace

TAG_HANDLER_BEGIN(ORVINPUT, "ORVINPUT")
TAG_HANDLER_PROC(tag) {
    wxWindow* parent = ParsingWindow(m_WParser);
    if (!parent) return false;
    InsertWindow(m_WParser, new OrvInput(parent, 0, IntParam(tag, "width", 150)));
    return false;
}
TAG_HANDLER_END(ORVINPUT)

TAG_HANDLER_BEGIN(ORVDISPLAY, "ORVDISPLAY")
TAG_HANDLER_PROC(tag) {
    PlaceSizedWindow<OrvDisplay>(m_WParser, tag);
    return false;
}
TAG_HANDLER_END(ORVDISPLAY)

TAG_HANDLER_BEGIN(ORVSTATUS, "ORVSTATUS")
TAG_HANDLER_PROC(tag) {
    PlaceSizedWindow<OrvStatusBar>(m_WParser, tag);
    return false;
}
TAG_HANDLER_END(ORVSTATUS)

TAG_HANDLER_BEGIN(ORVSPACE, "SPACE")
TAG_HANDLER_PROC(tag) {
    m_WParser->GetContainer()->InsertCell(
        new OrvSpaceCell(SpaceParam(tag, "width"), SpaceParam(tag, "height")));
    return false;
}
TAG_HANDLER_END(ORVSPACE)

TAGS_MODULE_BEGIN(MyBind)
TAGS_MODULE_ADD(ORVINPUT)
TAGS_MODULE_ADD(ORVDISPLAY)
TAGS_MODULE_ADD(ORVSTATUS)
TAGS_MODULE_ADD(ORVSPACE)
TAGS_MODULE_END(MyBind)

void LinkSkinTags() {}
