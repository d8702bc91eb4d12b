// SPDX-License-Identifier: GPL-3.0-or-later
#include "orv_display.h"

#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/html/htmlcell.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <algorithm>
#include <ctime>

#include "application/application.h"
#include "application/clipboard_selection.h"
#include "dictionary/bulgarian_words.h"
#include "language/translation.h"
#include "lookup/lookup.h"
#include "mouse_events.h"
#include "online/advert_slot.h"
#include "orv_frame.h"
#include "pages/bulgarian_page.h"
#include "pages/export_cards.h"
#include "pages/history_page.h"
#include "pages/lookup_page.h"
#include "pages/page_trace.h"
#include "pages/phrase_highlight.h"
#include "skin/skin.h"

namespace {

const int kPageMargin = 5;

// What history records as the dictionary of a Bulgarian word: the reverse index.
const char kReverseDictionaryName[] = "reverse";

std::string ToUtf8(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

}  // namespace

const char OrvDisplay::kPageAddressPrefix[] = "page:";
const char OrvDisplay::kNoticeAddress[] = "notice:";

OrvDisplay::OrvDisplay(wxWindow* parent)
    : HtmlView(parent),
      m_selectionMenu(std::make_unique<wxMenu>()),
      m_navigationMenu(std::make_unique<wxMenu>()) {
    // The display sits inside the frame's layout view; the frame is the one behind it.
    m_owner = parent ? dynamic_cast<OrvFrame*>(parent->GetParent()) : nullptr;
    if (m_owner) m_owner->SetDisplay(this);

    m_selectionMenu->Append(kMenuCopy, Tr("Копирай"));
    m_selectionMenu->AppendSeparator();
    m_selectionMenu->Append(kMenuTranslate, Tr("Преведи"));
    m_selectionMenu->Append(kMenuSay, Tr("Произнеси думата\tCtrl+P"));

    m_navigationMenu->Append(kMenuBack, Tr("Назад"));
    m_navigationMenu->Append(kMenuForward, Tr("Напред"));
    m_navigationMenu->Append(kMenuHome, Tr("Начало"));
    m_navigationMenu->Append(kMenuHistory, Tr("История и любими"));
    m_navigationMenu->Append(kMenuSay, Tr("Произнеси думата\tCtrl+P"));
    m_navigationMenu->AppendSeparator();
    m_navigationMenu->Append(kMenuSettings, Tr("Настройки"));

    SetBorders(kPageMargin);

    for (const auto& type : MouseEventTypes()) Bind(type, &OrvDisplay::OnMouseEvent, this);
    Bind(wxEVT_MENU, &OrvDisplay::OnMenuCopy, this, kMenuCopy);
    Bind(wxEVT_MENU, &OrvDisplay::OnMenuTranslate, this, kMenuTranslate);
    Bind(wxEVT_MENU, &OrvDisplay::OnMenuBack, this, kMenuBack);
    Bind(wxEVT_MENU, &OrvDisplay::OnMenuForward, this, kMenuForward);
    Bind(wxEVT_MENU, &OrvDisplay::OnMenuHome, this, kMenuHome);
    Bind(wxEVT_MENU, &OrvDisplay::OnMenuSettings, this, kMenuSettings);
    Bind(wxEVT_MENU, &OrvDisplay::OnMenuHistory, this, kMenuHistory);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (m_owner) m_owner->SayHeadword();
        },
        kMenuSay);
    Bind(wxEVT_KEY_UP, &OrvDisplay::OnCopyKey, this);
}

OrvDisplay::~OrvDisplay() {
    // A display that goes while its frame stays must not leave the frame pointing at it. When
    // the frame itself is being destroyed it is no longer an OrvFrame and needs no telling.
    wxWindow* view = GetParent();
    if (auto* frame = dynamic_cast<OrvFrame*>(view ? view->GetParent() : nullptr))
        if (frame->Display() == this) frame->SetDisplay(nullptr);
}

void OrvDisplay::DisplayTranslation(const wxString& text, bool addToHistory) {
    if (text.StartsWith(kPageAddressPrefix)) {
        ShowSkinPage(text.Mid(wxStrlen(kPageAddressPrefix)), addToHistory);
        return;
    }
    if (text.StartsWith(kHistoryAddress)) {
        ShowHistoryPage(addToHistory);
        return;
    }
    m_showsWord = false;
    HistoryStore* store = Context() ? Context()->history : nullptr;
    HistoryRecord shown;
    shown.time = static_cast<std::int64_t>(std::time(nullptr));
    // Cyrillic is looked up the other way, in the reverse index of a dictionary that has one.
    if (Context() && HasCyrillic(ToUtf8(text))) {
        BulgarianAnswer answer;
        const wxString word = TrimmedWord(text);
        if (word.empty()) return;
        SetBorders(kPageMargin);
        if (addToHistory) AddToHistory(text);
        shown.word = ToUtf8(word);
        if (Context()->lookup.LookBulgarian(word, answer)) {
            shown.headword = ToUtf8(answer.key);
            shown.dictionary = kReverseDictionaryName;
            ShowPage(BuildBulgarianPage(word, answer, Colours()));
        } else {
            PageModel notFound;
            notFound.address = text;
            notFound.text = word;
            notFound.similar = Context()->lookup.SimilarBulgarianWords(word);
            ShowPage(BuildLookupPage(notFound, wxString(), Colours()));
        }
        m_shownWord = shown;
        if (addToHistory && store) RecordAfterPaint(shown);
        TracePage();
        return;
    }
    // A display outside a frame has no dictionary and finds nothing.
    const PageModel model = Context() ? Context()->lookup.Look(text) : Lookup().Look(text);
    if (model.text.empty()) return;
    shown.word = ToUtf8(model.text);
    if (!model.sections.empty() && !model.sections[0].entries.empty()) {
        // The entry's first line is its headword.
        const wxString& entry = model.sections[0].entries[0];
        shown.headword = ToUtf8(entry.BeforeFirst('\n').Trim().Trim(false));
        shown.dictionary = ToUtf8(model.sections[0].dictionaryName);
        m_showsWord = true;
    }
    // A text that held more than the entry is a sentence around the word: kept with it.
    if (model.kind == PageKind::Shortened && !shown.headword.empty()) {
        shown.sentence = shown.word;
        shown.word = shown.headword;
    }
    const FavouriteStar star = m_showsWord && store && store->IsFavourite(shown.word)
                                   ? FavouriteStar::Marked
                                   : FavouriteStar::Unmarked;

    SetBorders(kPageMargin);
    if (addToHistory) AddToHistory(model.address);
    m_shownHeadword.clear();
    if (model.kind != PageKind::NotFound && !model.sections.empty() &&
        !model.sections[0].entries.empty())
        m_shownHeadword = model.sections[0].entries[0].BeforeFirst('\n').BeforeFirst('\r');
    const bool speakerLinks = Context() && Context()->app.IsSpeechOn();

    switch (model.kind) {
        case PageKind::NotFound:
            ShowPage(BuildLookupPage(model, wxString(), Colours()));
            break;
        case PageKind::Found:
            ShowPage(BuildLookupPage(model, TakeAdvert(), Colours(), speakerLinks, star));
            break;
        case PageKind::Shortened: {
            const PageColours colours = Colours();
            const wxString page = BuildLookupPage(model, TakeAdvert(), colours, speakerLinks, star);
            const PhraseMatch match = FindPhraseInPage(page, model.text);
            ShowPage(HighlightPhrase(page, match, colours.accent));
            if (match.start >= 0) {
                ScrollToAnchor(PhraseAnchorName);
                // One scroll step back, so that the phrase is not at the very edge.
                int x = 0, y = 0;
                GetViewStart(&x, &y);
                Scroll(-1, std::max(0, y - 1));
            }
            break;
        }
    }
    if (!model.missingWord.empty() && Context())
        Context()->app.ReportMissingWord(model.missingWord);
    m_shownWord = shown;
    if (addToHistory && store) RecordAfterPaint(shown);
    TracePage();
}

void OrvDisplay::RecordAfterPaint(const HistoryRecord& record) {
    // The toolkit runs this when the event loop is idle again, after the page's paint.
    CallAfter([this, record] {
        HistoryStore* store = Context() ? Context()->history : nullptr;
        if (!store) return;
        store->Record(record);
        const std::string notice = store->TakeNotice();
        if (!notice.empty()) wxLogWarning("%s", wxString::FromUTF8(notice.c_str()));
    });
}

void OrvDisplay::ShowHistoryPage(bool addToHistory, const wxString& notice) {
    SetBorders(kPageMargin);
    m_showsWord = false;
    m_shownHeadword.clear();
    HistoryStore* store = Context() ? Context()->history : nullptr;
    if (store) {
        ShowPage(BuildHistoryPage(store->Favourites(), store->History(kHistoryPageWords), notice,
                                  Colours(), store->HistorySize()));
    } else {
        ShowPage(BuildHistoryPage(
            {}, {}, notice.empty() ? Tr("Историята не може да се пази.") : notice, Colours()));
    }
    if (addToHistory) AddToHistory(kHistoryAddress);
    TracePage();
}

bool OrvDisplay::ToggleFavourite() {
    HistoryStore* store = Context() ? Context()->history : nullptr;
    if (!m_showsWord || !store) return false;
    const bool marked = store->IsFavourite(m_shownWord.word);
    store->SetFavourite(m_shownWord, !marked);
    const std::string notice = store->TakeNotice();
    if (!notice.empty()) wxLogWarning("%s", wxString::FromUTF8(notice.c_str()));
    // The same page again, its star changed, where the reader was in it.
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    DisplayTranslation(m_history.Current(), false);
    Scroll(x, y);
    return true;
}

void OrvDisplay::FollowHistoryLink(const wxString& target) {
    const HistoryLink link = ParseHistoryLink(target);
    HistoryStore* store = Context() ? Context()->history : nullptr;
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    switch (link.action) {
        case HistoryAction::None:
            return;
        case HistoryAction::ShowPage:
            ShowHistoryPage(true);
            return;
        case HistoryAction::ToggleStar:
            ToggleFavourite();
            return;
        case HistoryAction::RemoveHistory:
            if (store) store->RemoveFromHistory(link.id);
            break;
        case HistoryAction::RemoveFavourite:
            if (store) store->RemoveFavourite(link.id);
            break;
        case HistoryAction::Export:
        case HistoryAction::ExportAll:
            ExportKeptWords(link.action == HistoryAction::ExportAll);
            return;
    }
    // The list without the word, where the reader was in it.
    ShowHistoryPage(false);
    Scroll(x, y);
}

void OrvDisplay::ExportKeptWords(bool all) {
    HistoryStore* store = Context() ? Context()->history : nullptr;
    if (!store) return;
    wxFileDialog dialog(
        this, Tr("Износ за Anki"), wxString(), all ? "orvik-history.txt" : "orvik-favourites.txt",
        Tr("Текст за Anki (*.txt)|*.txt|CSV (*.csv)|*.csv"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return;
    const wxString path = dialog.GetPath();
    const std::vector<HistoryItem> items = all ? store->History() : store->Favourites();
    std::string error;
    wxString notice;
    if (WriteCards(ToUtf8(path), MakeExportCards(items, Context()->lookup), &error))
        notice = wxString::Format(Tr("Записани думи: %zu, в %s"), items.size(), path);
    else
        notice = wxString::FromUTF8(error.c_str());
    ShowHistoryPage(false, notice);
}

void OrvDisplay::ShowSkinPage(const wxString& fileName, bool addToHistory) {
    m_shownHeadword.clear();
    SetBorders(kPageMargin);
    m_showsWord = false;
    wxString html;
    const wxString path = Context() ? Context()->skin.FindFile(fileName) : wxString();
    if (!path.empty()) {
        wxFFile file(path, "rb");
        if (file.IsOpened() && !file.ReadAll(&html, wxConvUTF8)) html.clear();
    }
    ShowPage(html);
    if (addToHistory) AddToHistory(kPageAddressPrefix + fileName);
    TracePage();
}

void OrvDisplay::OnLinkClicked(const wxHtmlLinkInfo& link) {
    const wxString& target = link.GetHref();
    if (target.StartsWith(kHistoryAddress)) {
        FollowHistoryLink(target);
        return;
    }
    if (target.StartsWith(kPageAddressPrefix)) {
        ShowSkinPage(target.Mid(wxStrlen(kPageAddressPrefix)), true);
        return;
    }
    HtmlView::OnLinkClicked(link);
}

bool OrvDisplay::GoBack() {
    if (!m_history.StepBack()) return false;
    DisplayTranslation(m_history.Current(), false);
    return true;
}

bool OrvDisplay::GoForward() {
    if (!m_history.StepForward()) return false;
    DisplayTranslation(m_history.Current(), false);
    return true;
}

bool OrvDisplay::OnCellClicked(wxHtmlCell* cell, wxCoord x, wxCoord y, const wxMouseEvent& event) {
    const bool clearedSelection = m_clickClearsSelection;
    m_clickClearsSelection = false;
    if (!cell || cell->GetLink() || !event.LeftUp())
        return HtmlView::OnCellClicked(cell, x, y, event);
    if (clearedSelection || !Context()) return false;
    // Only a piece of text is a word: pictures and gaps are not.
    if (!wxDynamicCast(cell, wxHtmlWordCell)) return false;
    const wxString word = TrimmedWord(cell->ConvertToText(nullptr));
    if (word.empty()) return false;
    // The application shows it through the frame, word box and history included.
    Context()->app.Translate(word);
    return true;
}

void OrvDisplay::ScrollByPages(int pages) {
    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    GetViewStart(&startX, &startY);
    if (unitY <= 0) return;
    const int step = std::max(1, GetClientSize().y / unitY - 1);
    Scroll(-1, std::max(0, startY + pages * step));
}

void OrvDisplay::GoHome() {
    // TRANSLATORS: the welcome page is a file of the skin; each language has its own.
    ShowSkinPage(Tr("welcome.htm"), true);
}

void OrvDisplay::AddToHistory(const wxString& address) {
    m_history.Add(address);
}

void OrvDisplay::CopySelection() {
    const wxString selection = SelectionToText();
    wxClipboard* clipboard = wxTheClipboard;
    // The clipboard proper: the view keeps the selection on PRIMARY itself.
    ClipboardSelection useClipboard(*clipboard, false);
    if (!clipboard->Open()) return;
    clipboard->SetData(new wxTextDataObject(selection));
    clipboard->Close();
}

wxMenu* OrvDisplay::ContextMenu() {
    return SelectionToText().empty() ? m_navigationMenu.get() : m_selectionMenu.get();
}

std::vector<OrvDisplay::PageLink> OrvDisplay::PageLinks() const {
    std::vector<PageLink> links;
    if (!m_Cell) return links;
    // A link of several words is several cells in a row with the same target.
    const wxHtmlCell* previous = nullptr;
    for (wxHtmlTerminalCellsInterator cell(m_Cell->GetFirstTerminal(), m_Cell->GetLastTerminal());
         cell; ++cell) {
        const wxHtmlLinkInfo* link = cell->GetLink();
        if (!link) {
            previous = nullptr;
            continue;
        }
        if (previous && links.back().target == link->GetHref())
            links.back().last = *cell;
        else
            links.push_back({link->GetHref(), *cell, *cell});
        previous = *cell;
    }
    return links;
}

bool OrvDisplay::FocusLink(int step) {
    const std::vector<PageLink> links = PageLinks();
    int next = -1;
    if (m_focusedLink < 0)
        next = step > 0 ? 0 : static_cast<int>(links.size()) - 1;
    else
        next = m_focusedLink + step;
    delete m_selection;
    m_selection = nullptr;
    m_focusedLink = -1;
    if (next >= 0 && next < static_cast<int>(links.size())) {
        // The highlight is the view's own selection: drawn in the desktop's selection colours,
        // and gone at the first click like any selection.
        m_focusedLink = next;
        m_selection = new wxHtmlSelection();
        m_selection->Set(links[next].first, links[next].last);
        // Scrolled into sight when it lies outside the visible part of the page.
        int unitX = 0, unitY = 0, startX = 0, startY = 0;
        GetScrollPixelsPerUnit(&unitX, &unitY);
        GetViewStart(&startX, &startY);
        const int top = links[next].first->GetAbsPos().y;
        const int bottom = links[next].last->GetAbsPos().y + links[next].last->GetHeight();
        const int height = GetClientSize().y;
        if (unitY > 0 && top < startY * unitY)
            Scroll(-1, top / unitY);
        else if (unitY > 0 && bottom > startY * unitY + height)
            Scroll(-1, (bottom - height + unitY - 1) / unitY);
    }
    Refresh();
    UpdateSelectionLinks();
    return m_focusedLink >= 0;
}

wxString OrvDisplay::FocusedLink() const {
    if (m_focusedLink < 0 || !m_selection) return wxString();
    const std::vector<PageLink> links = PageLinks();
    if (m_focusedLink >= static_cast<int>(links.size())) return wxString();
    // A selection made with the mouse since then has taken the highlight's place.
    const PageLink& link = links[m_focusedLink];
    if (m_selection->GetFromCell() != link.first || m_selection->GetToCell() != link.last)
        return wxString();
    return link.target;
}

wxString OrvDisplay::SelectedText() {
    if (!m_selectedAtPress.empty()) return m_selectedAtPress;
    return FocusedLink().empty() ? SelectionToText() : wxString();
}

void OrvDisplay::UpdateSelectionLinks() {
    std::vector<wxString> disabled;
    if (SelectedText().empty()) disabled.push_back(FrameCommandLink(FrameCommand::SaySelection));
    SetDisabledLinks(disabled);
}

bool OrvDisplay::FollowFocusedLink() {
    const wxString target = FocusedLink();
    if (target.empty()) return false;
    OnLinkClicked(wxHtmlLinkInfo(target));
    return true;
}

void OrvDisplay::ShowNotice(const wxString& text) {
    SetBorders(kPageMargin);
    ShowPage(BuildNoticePage(text, Colours()));
    // Recorded under an address of its own: a notice is no page of the history.
    AppendPageTrace(kNoticeAddress, m_pageSource);
}

void OrvDisplay::ShowPage(const wxString& html) {
    m_focusedLink = -1;
    m_pageSource = html;
    SetPage(html);
    // The view keeps its scroll position across pages; every page starts at its top.
    Scroll(0, 0);
    UpdateSelectionLinks();
}

wxString OrvDisplay::TakeAdvert() {
    AdvertSource* adverts = Context() ? Context()->adverts : nullptr;
    if (!adverts) return wxString();
    const wxString advert = adverts->TakeText();
    // A later page gets a fresh advert.
    adverts->StartAdvertFetch();
    return advert;
}

void OrvDisplay::TracePage() {
    AppendPageTrace(m_history.Current(), m_pageSource);
    if (m_owner) m_owner->PageShown();
}

void OrvDisplay::OnMouseEvent(wxMouseEvent& event) {
    if (event.RightDown()) PopupMenu(ContextMenu(), event.GetPosition());
    // Before the view's own handling, which drops the selection at this press.
    if (event.LeftDown()) {
        m_clickClearsSelection = !SelectionToText().empty();
        m_selectedAtPress.clear();  // an earlier click's, not this one's
        m_selectedAtPress = SelectedText();
    }
    // The view follows a drag only when it idles: a release that comes before it has idled
    // since the last move ended the selection short of where the button went up, or, with no
    // idle time since the press at all, made the drag a click.
    if (event.LeftUp() && HasCapture() && DidMouseMove()) OnInternalIdle();
    // Once the view has made, changed or dropped its selection and followed the click's link.
    if (event.LeftUp() || event.LeftDClick()) {
        CallAfter([this] {
            m_selectedAtPress.clear();
            UpdateSelectionLinks();
        });
    }
    event.Skip();
}

void OrvDisplay::OnMenuCopy(wxCommandEvent&) {
    CopySelection();
}

void OrvDisplay::OnMenuTranslate(wxCommandEvent&) {
    if (Context()) Context()->app.Translate(SelectionToText());
}

// Through the frame, whose word box follows the page.
void OrvDisplay::OnMenuBack(wxCommandEvent&) {
    if (m_owner)
        m_owner->GoBack();
    else
        GoBack();
}

void OrvDisplay::OnMenuForward(wxCommandEvent&) {
    if (m_owner)
        m_owner->GoForward();
    else
        GoForward();
}

void OrvDisplay::OnMenuHome(wxCommandEvent&) {
    GoHome();
}

void OrvDisplay::OnMenuHistory(wxCommandEvent&) {
    if (m_owner)
        m_owner->ShowHistoryPage();
    else
        ShowHistoryPage(true);
}

void OrvDisplay::OnMenuSettings(wxCommandEvent&) {
    if (Context()) Context()->app.ShowSettings();
}

void OrvDisplay::OnCopyKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // The frame copies when the key goes down, wherever the focus is. The view's own copy on
    // the key's release is not let run: it would copy again and leave the toolkit's clipboard
    // switched to the clipboard proper for good.
    if (event.ControlDown() && (key == WXK_INSERT || key == 'C' || key == 'c')) return;
    event.Skip();
}
