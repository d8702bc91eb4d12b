// SPDX-License-Identifier: GPL-3.0-or-later
#include "orv_input.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "application/application.h"
#include "language/translation.h"
#include "lookup/lookup.h"
#include "orv_frame.h"
#include "orv_input_list_popup.h"
#include "paste_limit.h"

OrvInput::OrvInput(wxWindow* parent, wxWindowID id, int width)
    : wxTextCtrl(parent, id, wxEmptyString, wxPoint(0, 0), wxSize(width, -1), wxTE_PROCESS_ENTER,
                 wxDefaultValidator, "text") {
    // The native length limit would also cut text that the program sets (a long word shown
    // from elsewhere must appear whole), so the limit is kept by OnChar and OnTextChanged.
    if (parent) m_frame = dynamic_cast<OrvFrame*>(parent->GetParent());
    if (m_frame) m_frame->SetInput(this);
    Bind(wxEVT_TEXT_ENTER, &OrvInput::OnTextEnter, this);
    Bind(wxEVT_TEXT, &OrvInput::OnTextChanged, this);
    Bind(wxEVT_CHAR, &OrvInput::OnChar, this);
    Bind(wxEVT_KILL_FOCUS, &OrvInput::OnKillFocus, this);
    Bind(wxEVT_KEY_DOWN, &OrvInput::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &OrvInput::OnLeftDown, this);
    SetHint(Tr("въведи дума"));
}

OrvInput::~OrvInput() {
    // As for the display: only a frame that outlives the box is told that it is gone.
    wxWindow* view = GetParent();
    if (auto* frame = dynamic_cast<OrvFrame*>(view ? view->GetParent() : nullptr))
        if (frame->Input() == this) frame->SetInput(nullptr);
}

void OrvInput::SetTextQuietly(const wxString& text) {
    IgnoreNextChange();
    SetValue(text);
    SetInsertionPointEnd();
}

void OrvInput::ShowText(const wxString& text) {
    SetTextQuietly(text);
    m_replaceOnTyping = !text.empty();
}

void OrvInput::Choose(const wxString& text) {
    SetTextQuietly(text);
    ClosePopup();
    if (m_frame) m_frame->Context().app.Translate(text);
}

void OrvInput::UpdateSuggestions(const wxString& text) {
    if (text.empty()) return;
    // A box outside a frame has no dictionary and suggests nothing.
    wxArrayString items = m_frame ? m_frame->Context().lookup.Suggestions(text) : wxArrayString();
    for (wxString& item : items) item.MakeLower();
    if (items.empty()) {
        ClosePopup();
    } else if (m_popupShown && m_popup) {
        m_popup->SetItems(items);
    } else {
        m_popup = new OrvInputListPopup(this, items);
        m_popupShown = true;
    }
}

void OrvInput::ClosePopup() {
    if (!m_popupShown) return;
    m_popupShown = false;
    OrvInputListPopup* popup = m_popup;
    m_popup = nullptr;
    if (!popup) return;
    // This may run inside the popup's own mouse handler: hide it now and free it once that
    // handler has returned. If the box goes first, the popup goes with it as its child.
    popup->Hide();
    wxWeakRef<wxWindow> ref(popup);
    CallAfter([ref]() {
        if (ref) delete ref.get();
    });
}

long OrvInput::RoomForTyping() const {
    long from = 0, to = 0;
    GetSelection(&from, &to);
    return kMaxTypedLength - (GetLastPosition() - (to - from));
}

void OrvInput::OnTextChanged(wxCommandEvent& event) {
    if (m_ignoreNextChange) {
        m_ignoreNextChange = false;
        m_lastText = GetValue();
        return;
    }
    const wxString text = event.GetString();
    // An insertion that OnChar could not stop (a paste) may not take the text past the limit:
    // as much of it as fits is kept, up to a word's end. A longer text that the program has
    // set may still be shortened.
    if (text.length() > static_cast<size_t>(kMaxTypedLength) &&
        text.length() > m_lastText.length()) {
        const LimitedInsertion kept = LimitInsertion(m_lastText, text, kMaxTypedLength);
        ChangeValue(kept.text);
        // The toolkit puts the caret after the whole insertion once this returns.
        const long point = kept.insertionPoint;
        SetInsertionPoint(point);
        CallAfter([this, point] { SetInsertionPoint(point); });
        wxBell();
        m_lastText = kept.text;
        if (!kept.text.empty()) UpdateSuggestions(kept.text);
        return;
    }
    m_lastText = text;
    if (text.empty())
        ClosePopup();
    else
        UpdateSuggestions(text);
}

void OrvInput::OnTextEnter(wxCommandEvent& event) {
    const wxString text = event.GetString();
    if (text.empty()) return;
    Choose(text);
}

void OrvInput::MoveSelection(int step) {
    OrvInputListPopup* popup = GetPopup();
    if (!popup) return;
    const int i = popup->GetSelection() + step;
    if (step > 0) {
        if (i < static_cast<int>(popup->GetItems().size())) popup->SelectItem(i);
    } else if (i >= 0) {
        popup->SelectItem(i);
    } else {
        ClosePopup();
    }
}

void OrvInput::OnChar(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_TAB:
            MoveSelection(1);
            return;
        case WXK_ESCAPE:
            ClosePopup();
            return;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            MoveSelection(-1);
            return;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            if (m_popupShown)
                MoveSelection(1);
            else
                UpdateSuggestions(GetValue());
            return;
        default:
            break;
    }
    const wxChar typed = event.GetUnicodeKey();
    const bool typing =
        typed >= ' ' && typed != WXK_DELETE && !event.ControlDown() && !event.AltDown();
    if (m_replaceOnTyping && typing) {
        m_replaceOnTyping = false;
        // Emptied quietly: the typed character makes the change that opens suggestions.
        ChangeValue(wxString());
        m_lastText.clear();
    }
    if (typing && RoomForTyping() <= 0) {
        wxBell();
        return;
    }
    event.Skip();
}

void OrvInput::OnKillFocus(wxFocusEvent& event) {
    ClosePopup();
    event.Skip();
}

void OrvInput::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool paste = (event.GetModifiers() == wxMOD_CONTROL && key == 'V') ||
                       (event.GetModifiers() == wxMOD_SHIFT && key == WXK_INSERT);
    if (m_replaceOnTyping && paste) {
        // A paste replaces the word too; the pasted text makes the change.
        m_replaceOnTyping = false;
        ChangeValue(wxString());
        m_lastText.clear();
    }
    switch (key) {
        case WXK_BACK:
        case WXK_DELETE:
            if (m_replaceOnTyping && !event.HasAnyModifiers()) {
                // As for a selected word: the whole of it goes.
                m_replaceOnTyping = false;
                Clear();
                return;
            }
            break;
        case WXK_LEFT:
        case WXK_RIGHT:
        case WXK_HOME:
        case WXK_END:
        case WXK_NUMPAD_LEFT:
        case WXK_NUMPAD_RIGHT:
        case WXK_NUMPAD_HOME:
        case WXK_NUMPAD_END:
            // The user edits the word rather than typing a new one.
            m_replaceOnTyping = false;
            break;
        default:
            break;
    }
    event.Skip();
}

void OrvInput::OnLeftDown(wxMouseEvent& event) {
    m_replaceOnTyping = false;
    event.Skip();
}
