// SPDX-License-Identifier: GPL-3.0-or-later
// The floating window under the word box that holds the suggestion list. It never takes the
// keyboard focus: the box keeps it while the user moves through the list.
#pragma once

#include <wx/arrstr.h>
#include <wx/popupwin.h>

class OrvInput;
class OrvInputList;

class OrvInputListPopup : public wxPopupWindow {
  public:
    // Creates the popup with its list as a child of the box and shows it with the headwords.
    OrvInputListPopup(OrvInput* input, const wxArrayString& items);

    // Replaces the headwords, clears the highlight, places the popup under the box and shows it.
    void SetItems(const wxArrayString& items);
    // Highlights headword i and copies it into the box (the empty text when i is outside).
    void SelectItem(int i);
    // Highlights headword i without touching the box (mouse hover).
    void HighlightItem(int i);

    OrvInput* GetInput() const { return m_input; }
    OrvInputList* GetList() const { return m_list; }
    int GetSelection() const { return m_selection; }
    const wxArrayString& GetItems() const;

    bool AcceptsFocus() const override { return false; }

  private:
    void OnPaint(wxPaintEvent& event);

    OrvInput* m_input;
    OrvInputList* m_list = nullptr;
    int m_selection = -1;
};
