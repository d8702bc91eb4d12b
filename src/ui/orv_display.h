// SPDX-License-Identifier: GPL-3.0-or-later
// The translation display: looks texts up, shows the entry or not-found page (or a skin page),
// highlights a phrase found inside a shorter entry, keeps the browsing history, and offers the
// copy key and two popup menus.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

#include "history/history_store.h"
#include "html_view.h"
#include "pages/display_history.h"

class wxMenu;
class wxHtmlCell;
class wxHtmlLinkInfo;

class OrvDisplay : public HtmlView {
  public:
    // The items of the two popup menus.
    enum MenuId {
        kMenuCopy = 6000,
        kMenuTranslate = 6001,
        kMenuBack = 6002,
        kMenuForward = 6003,
        kMenuHome = 6004,
        kMenuSettings = 6005,
        kMenuHistory = 6006,
        kMenuSay = 6007
    };

    // parent is the frame's layout view; the frame (the parent's parent) becomes the owner and
    // learns this display as its m_display.
    explicit OrvDisplay(wxWindow* parent);
    ~OrvDisplay() override;

    // The start of a history address that names a skin page rather than a text.
    static const char kPageAddressPrefix[];

    // The lookup driver. A text beginning with "page:" shows that skin page instead; a text with
    // no letters changes nothing.
    void DisplayTranslation(const wxString& text, bool addToHistory);
    // Shows a page of the active skin (falling back to the default skin) by its file name.
    void ShowSkinPage(const wxString& fileName, bool addToHistory);
    // A message of the program in place of a page, outside the history; the page trace records
    // it under this address.
    static const char kNoticeAddress[];
    // A message of the program in place of a page.
    void ShowNotice(const wxString& text);
    // The page of kept words (with a line on top when the notice is not empty).
    void ShowHistoryPage(bool addToHistory, const wxString& notice = wxString());
    // Marks the word of the entry page shown as a favourite, or unmarks a marked one, and shows
    // the page again with its star; false when no entry page with a store to mark in is shown.
    bool ToggleFavourite();
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
    // A click on a word of the page (not a link) translates that word; a click that ends a
    // selection, or clears one, does not.
    bool OnCellClicked(wxHtmlCell* cell, wxCoord x, wxCoord y, const wxMouseEvent& event) override;

    bool GoBack();
    bool GoForward();
    void GoHome();
    void AddToHistory(const wxString& address);
    void CopySelection();
    // Scrolls by pages of the visible height (negative: up), keeping a line of the last page in
    // sight; stops at either end.
    void ScrollByPages(int pages);

    // The menu a right click offers now: the selection menu when text is selected, else the
    // navigation menu.
    wxMenu* ContextMenu();
    wxMenu* SelectionMenu() const { return m_selectionMenu.get(); }
    wxMenu* NavigationMenu() const { return m_navigationMenu.get(); }

    // Keyboard access to the page's links: moves the highlight to the next (step 1) or previous
    // (step -1) link, starting from the first or the last one; false, with no link highlighted,
    // when the step leaves the page's links.
    bool FocusLink(int step);
    // The target of the highlighted link; empty when none is.
    wxString FocusedLink() const;
    // The text the user selected in the page; empty when nothing is. During a click it is what
    // was selected when the button went down, as the press itself drops the selection; never
    // the highlight of a link reached with the keyboard.
    wxString SelectedText();
    // Follows the highlighted link as a click would; false when none is highlighted.
    bool FollowFocusedLink();

    const DisplayHistory& History() const { return m_history; }
    // The headword of the entry shown first; empty on a page without one.
    const wxString& ShownHeadword() const { return m_shownHeadword; }
    // The HTML most recently given to SetPage.
    const wxString& CurrentPageSource() const { return m_pageSource; }

  private:
    // One link of the page: its target and the first and last piece of text it covers.
    struct PageLink {
        wxString target;
        const wxHtmlCell* first;
        const wxHtmlCell* last;
    };
    std::vector<PageLink> PageLinks() const;

    void ShowPage(const wxString& html);
    // Keeps the word just shown, after the page is painted: the paint does not wait for the
    // disk.
    void RecordAfterPaint(const HistoryRecord& record);
    // The page's links for the history: star, removals, export.
    void FollowHistoryLink(const wxString& target);
    // Asks for a file and writes the favourites (all: the whole history) to it.
    void ExportKeptWords(bool all);
    void TracePage();
    // The link that speaks the selection leads somewhere only while text is selected: faded
    // otherwise.
    void UpdateSelectionLinks();
    // The pending advert of the owner's context, taken for one page; the next one is fetched.
    wxString TakeAdvert();

    void OnMouseEvent(wxMouseEvent& event);
    void OnMenuCopy(wxCommandEvent& event);
    void OnMenuTranslate(wxCommandEvent& event);
    void OnMenuBack(wxCommandEvent& event);
    void OnMenuForward(wxCommandEvent& event);
    void OnMenuHome(wxCommandEvent& event);
    void OnMenuSettings(wxCommandEvent& event);
    void OnMenuHistory(wxCommandEvent& event);
    wxString m_shownHeadword;
    void OnCopyKey(wxKeyEvent& event);

    std::unique_ptr<wxMenu> m_selectionMenu;
    std::unique_ptr<wxMenu> m_navigationMenu;
    DisplayHistory m_history;
    // The word of the entry page shown, for its star; m_showsWord is false on any other page.
    HistoryRecord m_shownWord;
    bool m_showsWord = false;
    wxString m_pageSource;
    // The highlighted link among PageLinks(), or -1.
    int m_focusedLink = -1;
    // The left button went down while text was selected: that click only clears the selection.
    bool m_clickClearsSelection = false;
    // What was selected when the left button last went down, kept for that click's link.
    wxString m_selectedAtPress;
};
