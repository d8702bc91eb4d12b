// SPDX-License-Identifier: GPL-3.0-or-later
#include "orv_input_list_popup.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "orv_input.h"
#include "orv_input_list.h"

namespace {

// The popup's own frame: a line in the desktop's border colour and a little room inside it, so
// that the list stands out from the page below, which is often of the same colour.
constexpr int kLine = 1;
constexpr int kPadding = 3;

}  // namespace

OrvInputListPopup::OrvInputListPopup(OrvInput* input, const wxArrayString& items)
    : wxPopupWindow(input, wxBORDER_NONE | wxCLIP_CHILDREN), m_input(input) {
    if (!m_list) m_list = new OrvInputList(this);
    SetBackgroundColour(m_list->GetBackgroundColour());
    Bind(wxEVT_PAINT, &OrvInputListPopup::OnPaint, this);
    SetItems(items);
}

void OrvInputListPopup::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT), kLine));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

const wxArrayString& OrvInputListPopup::GetItems() const {
    return m_list->m_items;
}

void OrvInputListPopup::SetItems(const wxArrayString& items) {
    m_list->m_items = items;
    m_list->SetItemCount(items.size());
    m_list->SetSelection(wxNOT_FOUND);
    m_selection = -1;

    const wxSize box = m_input->GetSize();
    const wxPoint origin = m_input->ClientToScreen(wxPoint(0, 0));
    const int listHeight = m_list->TotalHeight();
    // The frame around the list comes on top of the list's height, so that the last headword
    // is not cut off; the whole popup is as wide as the box.
    const int inset = kLine + kPadding;
    m_list->SetSize(inset, inset, box.x - 2 * inset, listHeight);
    m_list->RefreshAll();
    SetSize(origin.x, origin.y + box.y + 1, box.x, listHeight + 2 * inset);
    Refresh();
    if (!IsShown()) Show();
}

void OrvInputListPopup::SelectItem(int i) {
    m_selection = i;
    const bool inside = i >= 0 && i < static_cast<int>(GetItems().size());
    m_list->SetSelection(inside ? i : wxNOT_FOUND);
    const wxString text = inside ? GetItems()[i] : wxString();
    m_input->SetTextQuietly(text);
}

void OrvInputListPopup::HighlightItem(int i) {
    m_list->SetSelection(i);
    m_selection = i;
}
