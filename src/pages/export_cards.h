// The kept words as export cards: each word's pronunciation and senses read from the dictionary
// that shows them, so that the export says what the entry page says.
#pragma once

#include <vector>

#include "history/history_store.h"
#include "history/word_export.h"

class Dictionary;

// One card a word, in the order given: front the headword (the word itself when the dictionary
// has none) and its transcription, back the numbered senses a line each, the sentence as kept.
std::vector<ExportCard> MakeExportCards(const std::vector<HistoryItem>& items,
                                        Dictionary& dictionary);
