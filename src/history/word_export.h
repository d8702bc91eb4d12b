// SPDX-License-Identifier: GPL-3.0-or-later
// The kept words as a file another program imports: tab-separated text that Anki takes as it
// is (fields are HTML, with Anki's file headers naming the separator and the columns), or CSV
// (RFC 4180) for a spreadsheet.
#pragma once

#include <string>
#include <vector>

// One card. Texts are UTF-8; lines of a field are separated by '\n'.
struct ExportCard {
    std::string front;     // the word and its pronunciation
    std::string back;      // the senses
    std::string sentence;  // the text the word was met in; may be empty
};

enum class ExportFormat { kAnkiText, kCsv };

// CSV for a path ending in ".csv" (any case), else Anki's tab-separated text.
ExportFormat ExportFormatFor(const std::string& path);

// The whole file's text in the format.
std::string FormatCards(const std::vector<ExportCard>& cards, ExportFormat format);

// Writes the cards to path atomically (a failure leaves any earlier file whole); false with the
// reason in `error`.
bool WriteCards(const std::string& path, const std::vector<ExportCard>& cards, std::string* error);
