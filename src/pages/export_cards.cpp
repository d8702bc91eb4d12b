// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_cards.h"

#include "dictionary/bulgarian_words.h"
#include "dictionary/entry_parser.h"
#include "lookup/lookup.h"

namespace {

// The buffer is named so that it outlives the copy made from its pointer and length.
std::string ToUtf8(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

}  // namespace

// Each item gives exactly one card, whichever of the three ways through the loop it takes, so
// cards and items match by index.
std::vector<ExportCard> MakeExportCards(const std::vector<HistoryItem>& items, Lookup& lookup) {
    std::vector<ExportCard> cards;
    cards.reserve(items.size());
    for (const HistoryItem& item : items) {
        // The stored headword is looked up when there is one; the word itself only when the record
        // has none.
        const std::string& key =
            item.record.headword.empty() ? item.record.word : item.record.headword;
        ExportCard card;
        card.sentence = item.record.sentence;
        // A Bulgarian word's card: the English words that translate it, a line each.
        BulgarianAnswer answer;
        // The lookup runs only for a word with Cyrillic in it. When it finds nothing, the item
        // falls through to the ordinary lookup below.
        if (HasCyrillic(item.record.word) &&
            lookup.LookBulgarian(
                wxString::FromUTF8(item.record.word.data(), item.record.word.size()), answer)) {
            card.front = item.record.word;
            wxString back;
            for (const BulgarianAnswer::Hit& hit : answer.hits) {
                if (!back.empty()) back << wxS('\n');
                back << hit.headword;
            }
            card.back = ToUtf8(back);
            cards.push_back(std::move(card));
            continue;
        }
        const PageModel model = lookup.Look(wxString::FromUTF8(key.data(), key.size()));
        // The order matters: sections[0] is read only once the list is known not to be empty.
        if (model.kind == PageKind::NotFound || model.sections.empty() ||
            model.sections[0].entries.empty()) {
            // A word without an entry keeps its card, with its sentence and an empty back.
            card.front = item.record.word;
            cards.push_back(std::move(card));
            continue;
        }
        EntryRecord record;
        // The parser fills record through the reference it was given; only the first entry of the
        // first section is read.
        EntryParser(record).ParseEntry(model.sections[0].entries[0]);
        wxString front = record.headword;
        if (!record.transcription.empty()) front << wxS(' ') << record.transcription;
        wxString back;
        for (size_t i = 0; i < record.senseTexts.size(); ++i) {
            if (i > 0) back << wxS('\n');
            // Numbers and texts are parallel lists, so senseNumbers must be at least as long as
            // senseTexts. Numbers "1. " and "2. " with texts "a" and "b" give "1. a", a line end,
            // "2. b".
            back << record.senseNumbers[i];  // "1. ", with its space; empty for none
            wxString sense = record.senseTexts[i];
            // Joined continuation lines are lines again: the writer decides how a line ends.
            sense.Replace(wxS("<br />"), wxS("\n"));
            back << sense;
        }
        card.front = ToUtf8(front);
        card.back = ToUtf8(back);
        cards.push_back(std::move(card));
    }
    return cards;
}
