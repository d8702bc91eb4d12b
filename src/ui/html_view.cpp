// SPDX-License-Identifier: GPL-3.0-or-later
#include "html_view.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/html/htmlcell.h>
#include <wx/log.h>
#include <wx/sysopt.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "application/application.h"
#include "orv_frame.h"
#include "pages/page_nesting.h"
#include "skin/skin.h"
#include "skin_tags.h"
#include "text/checked_text.h"

namespace {

const char kPageColoursFile[] = "colours.conf";

// A page file of a skin is a few kilobytes.
constexpr std::size_t kMaxPageFileBytes = 4 * 1024 * 1024;

// The scroll step of wxHtmlWindow, in pixels.
constexpr int kScrollUnit = 16;

// What is wrong with a page file, in a few words; empty when nothing is (or when it is not a
// local file, which the view's own loading reports).
wxString PageFileProblem(const wxString& location) {
    wxFFile file(location, "rb");
    if (!file.IsOpened()) return wxString();
    const wxFileOffset length = file.Length();
    if (length > static_cast<wxFileOffset>(kMaxPageFileBytes))
        return wxString::Format("is larger than %zu MiB", kMaxPageFileBytes >> 20);
    std::string bytes(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) return "cannot be read";
    // Only the markup matters here, which is ASCII in any of a page's encodings.
    const wxString markup = wxString::From8BitData(bytes.data(), bytes.size());
    if (!PageNestingWithin(markup))
        return wxString::Format("is nested more than %d elements deep", kMaxPageNesting);
    if (WithValidCharacterReferences(markup) != markup)
        return "refers to characters that do not exist";
    return wxString();
}

}  // namespace

HtmlView::HtmlView(wxWindow* parent)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO,
                   "htmlWindow") {
    Init(parent);
}

HtmlView::HtmlView(wxWindow* parent, long style)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "htmlWindow") {
    Init(parent);
}

void HtmlView::Init(wxWindow* parent) {
    LinkSkinTags();
    // Pages loaded from files are HTML by their extension. The system's MIME database, which
    // the file system layer asks first, may not know ".htm" and would have the layout page
    // shown as plain text.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    m_owner = dynamic_cast<OrvFrame*>(parent);
    // Everything is painted by OnPaint; the toolkit must not clear the window first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBorders(0);
    Bind(wxEVT_PAINT, &HtmlView::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &HtmlView::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &HtmlView::OnSize, this);
}

const FrameContext* HtmlView::Context() const {
    return m_owner ? &m_owner->Context() : nullptr;
}

HtmlView::~HtmlView() = default;

PageColours HtmlView::Colours() const {
    const FrameContext* context = Context();
    return context ? context->colours : PageColours();
}

PageColours ReadSkinPageColours(const Skin& skin) {
    const wxString path = skin.FindFile(kPageColoursFile);
    wxString text;
    if (!path.empty()) {
        wxFFile file(path, "rb");
        if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8)) text.clear();
    }
    return ParsePageColours(text);
}

bool HtmlView::SetPage(const wxString& source) {
    if (!PageNestingWithin(source)) {
        wxLogWarning("A page nested more than %d elements deep was not shown.", kMaxPageNesting);
        return wxHtmlWindow::SetPage(wxString());
    }
    return wxHtmlWindow::SetPage(WithValidCodePoints(WithValidCharacterReferences(source)));
}

bool HtmlView::LoadPage(const wxString& location) {
    const wxString problem = PageFileProblem(location);
    if (!problem.empty()) {
        wxLogWarning("The page %s %s; it was not shown.", location, problem);
        return wxHtmlWindow::SetPage(wxString());
    }
    return wxHtmlWindow::LoadPage(location);
}

void HtmlView::OnLinkClicked(const wxHtmlLinkInfo& link) {
    if (IsLinkDisabled(link.GetHref())) return;
    FollowLink(link.GetHref());
}

void HtmlView::SetDisabledLinks(const std::vector<wxString>& targets) {
    if (targets == m_disabledLinks) return;
    m_disabledLinks = targets;
    Refresh();
}

bool HtmlView::IsLinkDisabled(const wxString& target) const {
    return std::find(m_disabledLinks.begin(), m_disabledLinks.end(), target) !=
           m_disabledLinks.end();
}

void HtmlView::FollowLink(const wxString& target) {
    if (target.StartsWith("command:")) {
        if (m_owner)
            m_owner->HandleCommand(target);
        else
            wxLogError("Unknown command was issued: %s", target);
    } else if (target.StartsWith("http://")) {
        OpenInBrowser(target);
    } else {
        // Everything else, https:// addresses and bare host names included, is a word.
        if (const FrameContext* context = Context()) context->app.Translate(target);
    }
}

void HtmlView::OpenInBrowser(const wxString& address) {
    wxLogNull quiet;  // a missing browser is not worth a message box
    wxLaunchDefaultBrowser(address);
}

void HtmlView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!m_Cell) return;

    int viewX = 0, viewY = 0;
    GetViewStart(&viewX, &viewY);
    wxRegion update = GetUpdateRegion();
    wxRect box = update.GetBox();
    wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0 || box.IsEmpty()) return;

    if (!m_backBuffer) {
        // At the screen's density, so that a sharp picture stays sharp on its way through.
        m_backBuffer = std::make_unique<wxBitmap>();
        m_backBuffer->CreateWithDIPSize(size, GetContentScaleFactor());
    }

    wxMemoryDC buffer(*m_backBuffer);
    buffer.SetDeviceClippingRegion(update);

    const wxBitmap* picture = m_owner ? &m_owner->GetBackgroundPicture() : nullptr;
    wxPoint pictureOffset;
    if (picture && picture->IsOk()) {
        wxMemoryDC source;
        source.SelectObjectAsSource(*picture);
        wxPoint viewOrigin = ClientToScreen(wxPoint(0, 0));
        wxPoint ownerOrigin = m_owner->ClientToScreen(wxPoint(0, 0));
        pictureOffset = viewOrigin - ownerOrigin;
        buffer.Blit(box.x, box.y, box.width, box.height, &source, box.x + pictureOffset.x,
                    box.y + pictureOffset.y);
    } else {
        // Without a picture the view still needs a defined backdrop under its text.
        buffer.SetBackground(wxBrush(GetBackgroundColour()));
        buffer.Clear();
    }

    PrepareDC(buffer);
    buffer.SetMapMode(wxMM_TEXT);
    buffer.SetBackgroundMode(wxTRANSPARENT);

    wxHtmlRenderingInfo info;
    wxDefaultHtmlRenderingStyle style(this);
    info.SetSelection(m_selection);
    info.SetStyle(&style);
    int top = viewY * kScrollUnit + box.y;
    m_Cell->Draw(buffer, 0, 0, top, top + box.height - 1, info);
    FadeDisabledLinks(buffer, picture, pictureOffset);

    buffer.SetDeviceOrigin(0, 0);
    buffer.DestroyClippingRegion();
    dc.Blit(0, box.y, size.x, box.height, &buffer, 0, box.y);
}

void HtmlView::FadeDisabledLinks(wxDC& buffer, const wxBitmap* picture,
                                 const wxPoint& pictureOffset) {
    if (m_disabledLinks.empty() || !m_Cell) return;
    // How much of the background shows through a disabled link: enough to read it as greyed,
    // not so much that it is gone.
    constexpr unsigned char kBackgroundAlpha = 170;
    for (wxHtmlTerminalCellsInterator cell(m_Cell->GetFirstTerminal(), m_Cell->GetLastTerminal());
         cell; ++cell) {
        const wxHtmlLinkInfo* link = cell->GetLink();
        if (!link || !IsLinkDisabled(link->GetHref())) continue;
        const wxPoint at = cell->GetAbsPos();
        const wxRect rect(buffer.LogicalToDeviceX(at.x), buffer.LogicalToDeviceY(at.y),
                          cell->GetWidth(), cell->GetHeight());
        wxImage cover;
        wxPoint coverAt = rect.GetPosition();
        if (picture && picture->IsOk()) {
            const wxRect inPicture = wxRect(rect.GetPosition() + pictureOffset, rect.GetSize())
                                         .Intersect(wxRect(wxPoint(0, 0), picture->GetSize()));
            if (inPicture.IsEmpty()) continue;
            cover = picture->GetSubBitmap(inPicture).ConvertToImage();
            coverAt = inPicture.GetPosition() - pictureOffset;
        } else {
            cover = wxImage(rect.GetSize());
            cover.SetRGB(wxRect(rect.GetSize()), GetBackgroundColour().Red(),
                         GetBackgroundColour().Green(), GetBackgroundColour().Blue());
        }
        if (!cover.HasAlpha()) cover.InitAlpha();
        unsigned char* alpha = cover.GetAlpha();
        const size_t count = static_cast<size_t>(cover.GetWidth()) * cover.GetHeight();
        for (size_t i = 0; i < count; ++i)
            alpha[i] = static_cast<unsigned char>(alpha[i] * kBackgroundAlpha / 255);
        const wxPoint origin = buffer.GetDeviceOrigin();
        buffer.SetDeviceOrigin(0, 0);
        buffer.DrawBitmap(wxBitmap(cover), coverAt, true);
        buffer.SetDeviceOrigin(origin.x, origin.y);
    }
}

void HtmlView::OnEraseBackground(wxEraseEvent&) {}

void HtmlView::OnSize(wxSizeEvent& event) {
    m_backBuffer.reset();
    event.Skip();
}
