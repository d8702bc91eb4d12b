// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML view that every page of the main window is shown in: no border, painted through a
// back buffer over the frame's background picture, and links dispatched as frame commands, web
// addresses or words to translate.
#pragma once

#include <wx/bitmap.h>
#include <wx/html/htmlwin.h>

#include <memory>
#include <vector>

#include "pages/page_colours.h"

class OrvFrame;
class Skin;
struct FrameContext;

class HtmlView : public wxHtmlWindow {
  public:
    explicit HtmlView(wxWindow* parent);
    HtmlView(wxWindow* parent, long style);
    ~HtmlView() override;

    // A page nested deeper than the parser can take (page_nesting.h) is not shown: the view is
    // emptied and a warning says why. Character references to no character are shown as U+FFFD.
    bool SetPage(const wxString& source) override;
    // The same for a page file, which is refused as a whole for either fault.
    bool LoadPage(const wxString& location) override;

    // "command:..." goes to the owner frame, "http://..." to the web browser, anything else
    // is given to the application to translate.
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
    // The same dispatch for a bare link target.
    void FollowLink(const wxString& target);

    // Only the frame's layout view places windows for the layout tags ORVINPUT, ORVDISPLAY and
    // ORVSTATUS; in every other view (entry pages, skin pages in the display, the status strip)
    // they are ignored.
    void AcceptLayoutTags(bool accept) { m_layoutTags = accept; }
    bool AcceptsLayoutTags() const { return m_layoutTags; }

    // Links with these targets lead nowhere for now: they are drawn faded and clicks on them do
    // nothing.
    void SetDisabledLinks(const std::vector<wxString>& targets);
    bool IsLinkDisabled(const wxString& target) const;

    // The frame whose picture shows through and which runs "command:" links; the parent by
    // default, the parent's parent for views placed inside the layout view.
    OrvFrame* m_owner = nullptr;

  protected:
    // The owner's context; null without an owner.
    const FrameContext* Context() const;
    // The colours of the owner's skin for the pages built here (from its context, read once);
    // the light ones without an owner.
    PageColours Colours() const;
    // Where web links end; tests replace it so that no browser starts.
    virtual void OpenInBrowser(const wxString& address);

    void OnPaint(wxPaintEvent& event);
    // Fades the pieces of the page under disabled links into the background beneath them.
    void FadeDisabledLinks(wxDC& buffer, const wxBitmap* picture, const wxPoint& pictureOffset);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    // Kept between paints; dropped on every size change.
    std::unique_ptr<wxBitmap> m_backBuffer;

  private:
    void Init(wxWindow* parent);

    bool m_layoutTags = false;
    std::vector<wxString> m_disabledLinks;
};

// The skin's page colours from its colours file; the light ones when it has none.
PageColours ReadSkinPageColours(const Skin& skin);
