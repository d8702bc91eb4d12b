/*
 * Turns an address into a page and shows it. Plain text goes through LookupPhrase to a page
 * builder, while an address that starts with "page:" is read from a file of the skin. Both ways
 * end in ShowPage, which keeps the HTML, and then TracePage, which pairs that HTML with the
 * current history address, so the history has to be up to date before the trace. Back and forward
 * move the history index first and then show the stored address without adding it again.
 */
#include "orv_display.h"

#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/html/htmlcell.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <algorithm>

#include "dictionary.h"
#include "form_note.h"
#include "letters.h"
#include "missing_word_report.h"
#include "orv_app.h"
#include "orv_frame.h"
#include "page_composer.h"
#include "page_trace.h"
#include "phrase_highlight.h"
#include "settings.h"
#include "skin.h"

namespace {

// Kept in front of skin page names in the history too, so that a stored address tells which kind
// of page to show.
const wxString PagePrefix = "page:";
const int PageMargin = 5;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(OrvDisplay, Orvtml)
    EVT_MOUSE_EVENTS(OrvDisplay::OnMouseEvent)
    EVT_MENU(OrvDisplay::MenuCopy, OrvDisplay::OnMenuCopy)
    EVT_MENU(OrvDisplay::MenuTranslate, OrvDisplay::OnMenuTranslate)
    EVT_MENU(OrvDisplay::MenuBack, OrvDisplay::OnMenuBack)
    EVT_MENU(OrvDisplay::MenuForward, OrvDisplay::OnMenuForward)
    EVT_MENU(OrvDisplay::MenuHome, OrvDisplay::OnMenuHome)
    EVT_MENU(OrvDisplay::MenuSettings, OrvDisplay::OnMenuSettings)
    EVT_KEY_UP(OrvDisplay::OnCopyKey)
wxEND_EVENT_TABLE()
    // clang-format on

    OrvDisplay::OrvDisplay(wxWindow* parent)
    : Orvtml(parent),
      m_selectionMenu(std::make_unique<wxMenu>()),
      m_navigationMenu(std::make_unique<wxMenu>()) {
    // The display sits inside the frame's layout view; the frame is the one behind it.
    m_owner = parent ? dynamic_cast<OrvFrame*>(parent->GetParent()) : nullptr;
    // The frame gets its pointer to the display here, and the destructor takes it back. Without an
    // OrvFrame behind the parent m_owner stays null.
    if (m_owner) m_owner->m_display = this;

    // The item ids are the ones in the event table, which is how a choice reaches its handler.
    m_selectionMenu->Append(MenuCopy, wxString::FromUTF8("Копирай"));
    m_selectionMenu->AppendSeparator();
    m_selectionMenu->Append(MenuTranslate, wxString::FromUTF8("Преведи"));

    m_navigationMenu->Append(MenuBack, wxString::FromUTF8("Назад"));
    m_navigationMenu->Append(MenuForward, wxString::FromUTF8("Напред"));
    m_navigationMenu->Append(MenuHome, wxString::FromUTF8("Начало"));
    m_navigationMenu->AppendSeparator();
    m_navigationMenu->Append(MenuSettings, wxString::FromUTF8("Настройки"));

    SetBorders(PageMargin);
}

OrvDisplay::~OrvDisplay() {
    // A display that goes while its frame stays must not leave the frame pointing at it. When
    // the frame itself is being destroyed it is no longer an OrvFrame and needs no telling.
    wxWindow* view = GetParent();
    // The frame is looked up afresh, since m_owner would not show that the frame is already being
    // destroyed; the cast then gives null. The comparison leaves the pointer alone if another
    // display has taken this one's place.
    if (auto* frame = dynamic_cast<OrvFrame*>(view ? view->GetParent() : nullptr))
        if (frame->m_display == this) frame->m_display = nullptr;
}

void OrvDisplay::DisplayTranslation(const wxString& text, bool addToHistory) {
    if (text.StartsWith(PagePrefix)) {
        ShowSkinPage(text.Mid(PagePrefix.length()), addToHistory);
        return;
    }
    const WordList words(text);
    // Text without words changes nothing: the page shown and the history stay as they are.
    if (words.text.empty()) return;

    SetBorders(PageMargin);
    // Done before the lookup, so a text that is not found is in the history as well.
    if (addToHistory) AddToHistory(text);

    wxString entry, formNote;
    switch (LookupPhrase(words, entry, &formNote)) {
        case LookupNotFound: {
            wxArrayString similar = GetSimilarWords(text);
            ShowPage(BuildNotFoundPage(text, similar));
            // Only the first word of a phrase is reported, and the list of words is checked
            // because it is a separate field from the text tested above.
            if (!words.words.empty()) ReportMissingWord(words.words[0]);
            break;
        }
        case LookupFound:
            ShowPage(WithFormNote(BuildEntryPage(entry), formNote));
            break;
        case LookupShortened: {
            const wxString page = WithFormNote(BuildEntryPage(entry), formNote);
            // The search runs on the page with the note already in it; a note added afterwards
            // would shift the positions found.
            const PhraseMatch match = FindPhraseInPage(page, words.text);
            ShowPage(HighlightPhrase(page, match));
            // A negative start means the phrase was not found in the page, which then stays at its
            // top.
            if (match.start >= 0) {
                // This has to follow ShowPage, which loads the page holding the anchor and scrolls
                // to the top.
                ScrollToAnchor(PhraseAnchorName);
                // One scroll step back, so that the phrase is not at the very edge.
                int x = 0, y = 0;
                GetViewStart(&x, &y);
                // -1 leaves the horizontal position alone. A view start of 12 becomes 11, and 0
                // stays 0.
                Scroll(-1, std::max(0, y - 1));
            }
            break;
        }
    }
    TracePage();
}

// A page that is not found or cannot be read is shown empty, but still enters the history and the
// trace.
void OrvDisplay::ShowSkinPage(const wxString& fileName, bool addToHistory) {
    SetBorders(PageMargin);
    wxString html;
    const wxString path = GetSkin().FindFile(fileName);
    if (!path.empty()) {
        wxFFile file(path, "rb");
        // A failed read clears whatever was read, so no partial page is shown.
        if (file.IsOpened() && !file.ReadAll(&html, wxConvUTF8)) html.clear();
    }
    ShowPage(html);
    // The prefix is put back so that DisplayTranslation knows the address as a skin page when the
    // reader returns to it.
    if (addToHistory) AddToHistory(PagePrefix + fileName);
    TracePage();
}

// Skin pages are opened here and added to the history; any other link is left to the base class.
void OrvDisplay::OnLinkClicked(const wxHtmlLinkInfo& link) {
    const wxString& target = link.GetHref();
    if (target.StartsWith(PagePrefix)) {
        ShowSkinPage(target.Mid(PagePrefix.length()), true);
        return;
    }
    Orvtml::OnLinkClicked(link);
}

bool OrvDisplay::GoBack() {
    if (!m_history.StepBack()) return false;
    // The index has already moved, so Current is the entry to show. Passing true would append it
    // and drop the entries ahead.
    DisplayTranslation(m_history.Current(), false);
    return true;
}

bool OrvDisplay::GoForward() {
    if (!m_history.StepForward()) return false;
    DisplayTranslation(m_history.Current(), false);
    return true;
}

void OrvDisplay::GoHome() {
    // Home is a new visit, not a step back: it is added after the current entry and drops those
    // ahead of it.
    ShowSkinPage("welcome.htm", true);
}

void OrvDisplay::AddToHistory(const wxString& address) {
    m_history.Add(address);
}

void OrvDisplay::CopySelection() {
    const wxString selection = SelectionToText();
    wxClipboard* clipboard = wxTheClipboard;
    if (!clipboard->Open()) return;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    clipboard->SetData(new wxTextDataObject(selection));
    clipboard->Close();
}

// The display keeps ownership of the menu it returns. Copy and translate are offered only when
// there is a selection to use.
wxMenu* OrvDisplay::ContextMenu() {
    return SelectionToText().empty() ? m_navigationMenu.get() : m_selectionMenu.get();
}

void OrvDisplay::ShowPage(const wxString& html) {
    // Kept for TracePage, which is called after the page has been shown.
    m_pageSource = html;
    SetPage(html);
    // The view keeps its scroll position across pages; every page starts at its top.
    Scroll(0, 0);
}

void OrvDisplay::TracePage() {
    AppendPageTrace(m_history.Current(), m_pageSource);
}

void OrvDisplay::OnMouseEvent(wxMouseEvent& event) {
    if (event.RightDown()) PopupMenu(ContextMenu(), event.GetPosition());
    // Skipped for each mouse event, the right press included, so that the base view still gets it.
    event.Skip();
}

void OrvDisplay::OnMenuCopy(wxCommandEvent&) {
    CopySelection();
}

void OrvDisplay::OnMenuTranslate(wxCommandEvent&) {
    wxGetApp().Translate(SelectionToText());
}

void OrvDisplay::OnMenuBack(wxCommandEvent&) {
    GoBack();
}

void OrvDisplay::OnMenuForward(wxCommandEvent&) {
    GoForward();
}

void OrvDisplay::OnMenuHome(wxCommandEvent&) {
    GoHome();
}

void OrvDisplay::OnMenuSettings(wxCommandEvent&) {
    // Without a settings object the command does nothing.
    if (Settings* settings = GetSettings()) settings->ShowDialog();
}

void OrvDisplay::OnCopyKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Ctrl+Insert and Ctrl+C both copy. The selection is tested so that the keys do not replace
    // the clipboard's contents with empty text.
    if (event.ControlDown() && (key == WXK_INSERT || key == 'C' || key == 'c') &&
        !SelectionToText().empty())
        CopySelection();
    event.Skip();
}
