// SPDX-License-Identifier: GPL-3.0-or-later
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

    // The exact height of all items (at most 10, so measuring them all is cheap).
    int TotalHeight() const;

    wxArrayString m_items;

    bool AcceptsFocus() const override { return false; }

  protected:
    wxString OnGetItem(size_t n) const override;

  private:
    void OnListSelected(wxCommandEvent& event);
    void OnMouse(wxMouseEvent& event);

    OrvInputListPopup* m_popup;
    // A headword has been chosen: the popup is closing, and the button events that follow
    // (the release after a press, a double click) must not choose again.
    bool m_chosen = false;
};
