#include "orv_input_list_popup.h"

#include "orv_input.h"
#include "orv_input_list.h"

OrvInputListPopup::OrvInputListPopup(OrvInput* input, const wxArrayString& items)
    : wxPopupWindow(input, wxBORDER_SIMPLE | wxCLIP_CHILDREN), m_input(input) {
    if (!m_list) m_list = new OrvInputList(this);
    SetItems(items);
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
    // The frame drawn around the list comes on top of the list's height, so that the last
    // headword is not cut off; the whole popup is as wide as the box.
    const wxSize frame = GetSize() - GetClientSize();
    m_list->SetSize(0, 0, box.x - frame.x, listHeight);
    m_list->RefreshAll();
    SetSize(origin.x, origin.y + box.y + 1, box.x, listHeight + frame.y);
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
