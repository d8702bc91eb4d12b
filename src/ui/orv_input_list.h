// The list of suggested headwords inside the popup; each item is drawn as HTML.
#pragma once

#include <wx/arrstr.h>
#include <wx/htmllbox.h>

class OrvInputListPopup;

class OrvInputList : public wxHtmlListBox {
  public:
    explicit OrvInputList(OrvInputListPopup* popup);

    // Puts headword i into the box, closes the popup and translates the headword.
    void ChooseItem(int i);

    wxArrayString m_items;

    bool AcceptsFocus() const override { return false; }

  protected:
    wxString OnGetItem(size_t n) const override;

  private:
    void OnListSelected(wxCommandEvent& event);
    void OnMouse(wxMouseEvent& event);

    OrvInputListPopup* m_popup;

    wxDECLARE_EVENT_TABLE();
};
