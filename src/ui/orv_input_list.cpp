#include "orv_input_list.h"

#include "orv_app.h"
#include "orv_input.h"
#include "orv_input_list_popup.h"

// clang-format off
wxBEGIN_EVENT_TABLE(OrvInputList, wxHtmlListBox)
    EVT_LISTBOX(1, OrvInputList::OnListSelected)
    EVT_MOUSE_EVENTS(OrvInputList::OnMouse)
wxEND_EVENT_TABLE()
    // clang-format on

    OrvInputList::OrvInputList(OrvInputListPopup* popup)
    : wxHtmlListBox(popup, 1, wxDefaultPosition, wxDefaultSize, 0, "wxVListBox"), m_popup(popup) {
    SetMargins(0, 0);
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
    const wxString word = m_items[i];
    OrvInput* input = m_popup->GetInput();
    input->IgnoreNextChange();
    input->SetValue(word);
    input->SetInsertionPointEnd();
    input->ClosePopup();
    wxGetApp().Translate(word);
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
