// SPDX-License-Identifier: GPL-3.0-or-later
// What one looked-up text shows, before it is HTML: the answer of each dictionary that has one,
// in the reader's order, the note on the word form that led there, the entries reached through
// an English definition's synonyms, and the similar words when nothing answered. The lookup
// layer fills it; pages/ turns it into the page; the display only shows that.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

enum class PageKind {
    // Nothing answered: the similar words, if any.
    NotFound,
    // The whole text answered.
    Found,
    // Only the start of the text answered: the page highlights the text inside the entry.
    Shortened
};

// The answer of one dictionary: one entry, or two when a word is both a name and a common word
// (the one to show first first).
struct PageSection {
    wxString dictionaryName;
    // "en-bg", "en-en"…: what the entries are written in.
    wxString languages;
    std::vector<wxString> entries;
    // "looked → look" when a word form or spelling led to the entries; empty when not.
    wxString formNote;
};

// A Bulgarian entry reached through a synonym of an English definition ("≈ tirade").
struct BridgeEntry {
    wxString synonym;
    wxString dictionaryName;
    wxString entryText;
};

struct PageModel {
    // The text as the reader gave it, which the history keeps as the page's address.
    wxString address;
    // Its letters: what the not-found page names and the highlight looks for.
    wxString text;
    PageKind kind = PageKind::NotFound;
    std::vector<PageSection> sections;
    // Under an English definition when no bilingual dictionary had the word itself.
    std::vector<BridgeEntry> bridge;
    // Headwords close to the text, best first, when nothing answered.
    wxArrayString similar;
    // Each section under its dictionary's name: off for a page that looks as it did when the
    // program had one dictionary (a single section from the first dictionary).
    bool headings = false;
    // The first word of a text no English-Bulgarian dictionary answered: the word to report
    // as missing (an English definition does not make up for it).
    wxString missingWord;

    // The note of the first section: the page's first line.
    wxString FormNote() const { return sections.empty() ? wxString() : sections[0].formNote; }
};
