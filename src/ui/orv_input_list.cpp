// SPDX-License-Identifier: GPL-3.0-or-later
#include "orv_input_list.h"

#include "mouse_events.h"
#include "orv_input.h"
#include "orv_input_list_popup.h"

namespace {

// Supplies the suggested headwords to the list box and turns selections and mouse events into a
// choice. Both routes end in ChooseItem, which lets one valid choice through to the word box; a
// mouse event that is no button press or release just highlights the item under it. The popup sets
// m_items and the item count together, and they must agree, as OnGetItem indexes unchecked.
const int kListId = 1;

}  // namespace

OrvInputList::OrvInputList(OrvInputListPopup* popup)
    : wxHtmlListBox(popup, kListId, wxDefaultPosition, wxDefaultSize, 0, "wxVListBox"),
      m_popup(popup) {
    SetMargins(0, 0);
    Bind(wxEVT_LISTBOX, &OrvInputList::OnListSelected, this, kListId);
    for (const auto& type : MouseEventTypes()) Bind(type, &OrvInputList::OnMouse, this);
}

wxString OrvInputList::OnGetItem(size_t n) const {
    return m_items[n];
}

int OrvInputList::TotalHeight() const {
    int height = 0;
    for (size_t i = 0; i < GetItemCount(); ++i) height += OnMeasureItem(i);
    return height;
}

void OrvInputList::ChooseItem(int i) {
    if (m_chosen || i < 0 || i >= static_cast<int>(m_items.size())) return;
    m_chosen = true;
    // Copied first, as Choose closes the popup that owns this list and its m_items.
    const wxString word = m_items[i];
    m_popup->GetInput()->Choose(word);
}

void OrvInputList::OnListSelected(wxCommandEvent& event) {
    ChooseItem(event.GetSelection());
}

void OrvInputList::OnMouse(wxMouseEvent& event) {
    // Not passed on: the list box's own click handling (and its focus grab) never runs.
    if (m_chosen) return;
    const int i = VirtualHitTest(event.GetPosition().y);
    if (i == wxNOT_FOUND) return;
    if (event.ButtonDown() || event.ButtonUp() || event.ButtonDClick())
        ChooseItem(i);
    else
        m_popup->HighlightItem(i);
}
