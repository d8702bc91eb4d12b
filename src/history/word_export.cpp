// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_export.h"

#include <cerrno>
#include <cstring>

#include "storage/atomic_file.h"

namespace {

// A field of Anki's text file: HTML, so text is escaped and lines become <br>; a tab or a line
// break would end the field or the card. No double quote is left, which Anki would take as the
// start of a quoted field.
std::string AnkiField(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "<br>";
                break;
            case '\t':
                out += ' ';
                break;
            case '\r':
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A CSV field: quoted when it holds a comma, a quote or a line break, quotes doubled.
std::string CsvField(const std::string& text) {
    std::string normalised;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Line breaks inside a field are CRLF like the record ends.
        if (text[i] == '\r') continue;
        if (text[i] == '\n') normalised += '\r';
        normalised += text[i];
    }
    if (normalised.find_first_of(",\"\r\n") == std::string::npos) return normalised;
    std::string out = "\"";
    for (char c : normalised) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

bool EndsWithCsv(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".csv";
}

}  // namespace

ExportFormat ExportFormatFor(const std::string& path) {
    return EndsWithCsv(path) ? ExportFormat::kCsv : ExportFormat::kAnkiText;
}

std::string FormatCards(const std::vector<ExportCard>& cards, ExportFormat format) {
    std::string out;
    if (format == ExportFormat::kCsv) {
        out += "Front,Back,Sentence\r\n";
        for (const ExportCard& card : cards)
            out += CsvField(card.front) + ',' + CsvField(card.back) + ',' +
                   CsvField(card.sentence) + "\r\n";
        return out;
    }
    // Anki (2.1.55 and later) reads these headers; older versions skip lines starting with '#'.
    out += "#separator:tab\n#html:true\n#columns:Front\tBack\tSentence\n";
    for (const ExportCard& card : cards)
        out += AnkiField(card.front) + '\t' + AnkiField(card.back) + '\t' +
               AnkiField(card.sentence) + '\n';
    return out;
}

bool WriteCards(const std::string& path, const std::vector<ExportCard>& cards, std::string* error) {
    if (WriteFileAtomically(path, FormatCards(cards, ExportFormatFor(path)))) return true;
    if (error) *error = "Cannot write " + path + ": " + std::strerror(errno);
    return false;
}
