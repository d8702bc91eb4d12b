// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup_page.h"

#include <wx/time.h>

#include <random>

#include "advert_markup.h"
#include "dictionary/entry_parser.h"
#include "form_note.h"
#include "language/translation.h"

namespace {

// The small grey line of a dictionary's name or a note.
wxString SmallLine(const wxString& text) {
    // The text is escaped here, so callers pass it plain; escaping it beforehand would show the
    // entities.
    return wxS("<font size=-1 color=#808080>") + EscapeHtml(text) + wxS("</font><br>");
}

// A Bulgarian entry reached through a synonym, on one line: "≈ tirade: тирада; …".
wxString BridgeLine(const BridgeEntry& bridged, const PageColours& colours) {
    // The parser writes into record, and only its sense texts are used: two senses "a" and "b"
    // become "a; b". Numbers and transcription are left out to keep the entry on one line.
    EntryRecord record;
    EntryParser parser(record);
    parser.ParseEntry(bridged.entryText);
    wxString senses;
    for (const wxString& sense : record.senseTexts) {
        if (!senses.empty()) senses += wxS("; ");
        senses += sense;
    }
    wxString line;
    line << wxS("<font color=") << colours.accent << wxS("><b>") << wxString::FromUTF8("≈ ")
         << wxS("<a href=\"") << EscapeHtml(bridged.synonym) << wxS("\">")
         << EscapeHtml(bridged.synonym) << wxS("</a></b></font>: ") << senses << wxS("<br>");
    return line;
}

}  // namespace

// Supplies the random draw and leaves the page to the other overload. Pages built within the same
// second start from the same seed and so get the same draws.
wxString BuildLookupPage(const PageModel& model, const wxString& advert, const PageColours& colours,
                         bool speakerLinks, FavouriteStar star) {
    // Seeded anew for every page by the local time in seconds.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(wxGetLocalTime()));
    // The lambda holds the generator by reference, which is sound because the draw is used only
    // during this call; a draw kept for later would outlive it.
    return BuildLookupPage(
        model, advert, [&generator] { return generator(); }, colours, speakerLinks, star);
}

wxString BuildLookupPage(const PageModel& model, const wxString& advert, const PageRandomDraw& draw,
                         const PageColours& colours, bool speakerLinks, FavouriteStar star) {
    // A model without sections is treated as not found whatever its kind. Advert, speech links and
    // star are not used on that page.
    if (model.kind == PageKind::NotFound || model.sections.empty()) {
        wxArrayString similar = model.similar;
        return BuildNotFoundPage(model.address, similar, colours);
    }
    wxString page;
    page.reserve(8000 * model.sections.size());
    page << PageStart(colours);
    const wxString advertMarkup = AdvertMarkup(advert);
    // One flag for the whole page, handed to each AppendEntry call: declared inside the loop it
    // would start again as false and the advert could be repeated.
    bool advertPlaced = false;
    wxString afterHeadword = FavouriteStarMarkup(star);
    for (const PageSection& section : model.sections) {
        if (model.headings) page << SmallLine(section.dictionaryName);
        if (!section.formNote.empty()) page << SmallLine(section.formNote);
        // "bill" and "Bill" are two entries and look it.
        for (const wxString& entry : section.entries) {
            // The arguments change from entry to entry: speakerLinks and afterHeadword hold their
            // values for the first entry of the page only, across sections as well.
            AppendEntry(page, entry, advertMarkup, advertPlaced, draw, colours,
                        HeadwordStyle::AsWritten, speakerLinks, afterHeadword);
            // One headword to speak and to mark: the first.
            speakerLinks = false;
            afterHeadword.clear();
        }
    }
    // The synonyms' entries come after all sections, under one note, and do not go through
    // AppendEntry, so they get no star or speech link.
    if (!model.bridge.empty()) {
        page << wxS("<br>")
             << SmallLine(Tr("Няма превод на думата; ето преводите на синонимите ѝ:"));
        for (const BridgeEntry& bridged : model.bridge) page << BridgeLine(bridged, colours);
    }
    page << PageEnd();
    return page;
}
