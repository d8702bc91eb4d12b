// SPDX-License-Identifier: GPL-3.0-or-later
// The kept words as export cards: each word's pronunciation and senses read through the lookup
// that shows them, so that the export says what the entry page says.
#pragma once

#include <vector>

#include "history/history_store.h"
#include "history/word_export.h"

class Lookup;

// One card a word, in the order given: front the headword of the first entry the lookup gives
// (the word itself when there is none) and its transcription, back the numbered senses a line
// each, the sentence as kept. A Bulgarian word keeps its own front, and its back lists the
// English words that translate it, a line each.
std::vector<ExportCard> MakeExportCards(const std::vector<HistoryItem>& items, Lookup& lookup);
