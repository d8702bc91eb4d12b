// The HTML view that every page of the main window is shown in: no border, painted through a
// back buffer over the frame's background picture, and links dispatched as frame commands, web
// addresses or words to translate.
#pragma once

#include <wx/bitmap.h>
#include <wx/html/htmlwin.h>

#include <memory>

class OrvFrame;

class Orvtml : public wxHtmlWindow {
  public:
    explicit Orvtml(wxWindow* parent);
    Orvtml(wxWindow* parent, long style);
    ~Orvtml() override;

    // "command:..." goes to the owner frame, "http://..." to the web browser, anything else
    // is translated as a word.
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
    // The same dispatch for a bare link target.
    void FollowLink(const wxString& target);

    // The frame whose picture shows through and which runs "command:" links; the parent by
    // default, the parent's parent for views placed inside the layout view.
    OrvFrame* m_owner = nullptr;

  protected:
    // Where word links and web links end; tests replace them to observe the dispatch.
    virtual void TranslateWord(const wxString& word);
    virtual void OpenInBrowser(const wxString& address);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    // Kept between paints; dropped on every size change.
    std::unique_ptr<wxBitmap> m_backBuffer;

  private:
    void Init(wxWindow* parent);
    wxDECLARE_EVENT_TABLE();
};
