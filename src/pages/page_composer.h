// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the HTML pages of the translation display: the entry page for a found entry and the
// not-found page with similar headwords and a link to an outside online dictionary.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

#include "page_colours.h"

// The outside online dictionary offered on the not-found page; its search page is
// "http://" + host + "/search?q=" + query.
extern const wxChar OutsideDictionaryHost[];
extern const wxChar OutsideDictionaryName[];

// One pseudo-random draw; only whether it is even matters.
using PageRandomDraw = std::function<unsigned()>;

// The links beside the headword that speak it ("command:say", in English) and the translation
// selected in the page ("command:say-selection", in Bulgarian); shown while speech is on.
extern const wxChar SayHeadwordCommand[];
extern const wxChar SaySelectionCommand[];

// The entry page for the entry text as read from the dictionary, with the advert text (none when
// empty; shown through AdvertMarkup) placed once after a sense drawn at random, seeded by the
// local time in seconds. Beside the headword: its pronunciation line (PronunciationLine) and,
// when speakerLinks, the two speech links. A sense line shows each translation once
// (WithoutStressDuplicates).
wxString BuildEntryPage(const wxString& entryText, const wxString& advert,
                        const PageColours& colours = PageColours(), bool speakerLinks = false);
// The same with the draw given.
wxString BuildEntryPage(const wxString& entryText, const wxString& advert,
                        const PageRandomDraw& draw, const PageColours& colours = PageColours(),
                        bool speakerLinks = false);

// How an entry's headword is shown: capitalised ("USA" as "Usa"), or as the dictionary writes
// it, so that "bill" and "Bill" differ.
enum class HeadwordStyle { Capitalised, AsWritten };

// The pieces of a page of several entries: its opening (colours and font), one entry (the
// advert placed after a sense drawn at random, unless advertPlaced says it already is; then
// advertPlaced is set; afterHeadword, markup such as the favourite star, right after the
// headword), and its close.
wxString PageStart(const PageColours& colours);
void AppendEntry(wxString& page, const wxString& entryText, const wxString& advertMarkup,
                 bool& advertPlaced, const PageRandomDraw& draw, const PageColours& colours,
                 HeadwordStyle style, bool speakerLinks = false,
                 const wxString& afterHeadword = wxString());
wxString PageEnd();

// The not-found page for the looked-up text and its similar headwords. Lower-cases the
// elements of `similar` in place. The text comes from outside the program and is shown
// HTML-escaped; each similar headword is a link whose target is the whole headword.
wxString BuildNotFoundPage(const wxString& text, wxArrayString& similar,
                           const PageColours& colours = PageColours());

// A page holding one message of the program, shown as text.
wxString BuildNoticePage(const wxString& text, const PageColours& colours = PageColours());

// The text as the query of the outside link: UTF-8 percent-encoded, so a double quote (which
// would end the attribute), a space, '&' or '#' reach the search page as part of the query.
wxString EscapeQuotes(const wxString& text);

// Text made safe inside HTML content and double-quoted attributes: & < > " become entities.
wxString EscapeHtml(const wxString& text);
// The same for one character, appended to out.
void AppendEscapedHtml(wxString& out, wxUniChar c);
