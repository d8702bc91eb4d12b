// SPDX-License-Identifier: GPL-3.0-or-later
// The word box: a one-line text box that offers matching headwords in a popup list while the
// user types, and translates its text on Enter. Empty, it shows the prompt "въведи дума" as a
// hint, which is no text: it is neither looked up nor pasted.
#pragma once

#include <wx/textctrl.h>

class OrvFrame;
class OrvInputListPopup;

class OrvInput : public wxTextCtrl {
  public:
    // Typed input stops at this many characters; text that the program sets is shown whole.
    static constexpr long kMaxTypedLength = 32;

    // parent is the layout view; the frame (the parent's parent) learns this box as its m_input.
    OrvInput(wxWindow* parent, wxWindowID id, int width);
    ~OrvInput() override;

    // The next text-changed notification is the program's own and opens no suggestions.
    void IgnoreNextChange() { m_ignoreNextChange = true; }
    // Puts the text in the box, insertion point at the end, without opening suggestions.
    void SetTextQuietly(const wxString& text);
    // How the frame shows a word: SetTextQuietly, with nothing selected, as a selection would
    // take the desktop's PRIMARY selection from the user. The next character typed replaces
    // the word all the same, unless the user has clicked into it or moved the insertion point.
    void ShowText(const wxString& text);
    // The user has settled on the text (Enter, a chosen suggestion): it stays in the box, the
    // popup closes and the application translates it.
    void Choose(const wxString& text);

    // Fills, opens or closes the suggestion popup for the text.
    void UpdateSuggestions(const wxString& text);
    // Closes (and frees) the popup when one is shown.
    void ClosePopup();

    bool HasTransparentBackground() override { return true; }

    bool IsPopupShown() const { return m_popupShown; }
    OrvInputListPopup* GetPopup() const { return m_popupShown ? m_popup : nullptr; }

  private:
    void OnTextEnter(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    void MoveSelection(int step);
    long RoomForTyping() const;

    // The frame behind the layout view; null when the box is placed elsewhere.
    OrvFrame* m_frame = nullptr;
    OrvInputListPopup* m_popup = nullptr;
    bool m_popupShown = false;
    bool m_ignoreNextChange = false;
    // The text is the program's, untouched: typing starts a new word.
    bool m_replaceOnTyping = false;
    // The text after the last accepted change, to undo an insertion past the typing limit.
    wxString m_lastText;
};
