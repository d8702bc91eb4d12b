// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_parser.h"

#include <wx/regex.h>
#include <wx/tokenzr.h>

// Compiled once, on first use; every later entry shares it.
const wxRegEx& SenseNumberPattern() {
    static const wxRegEx pattern("^[0-9IVX]+\\. ([1-9][0-9]?\\. )?", wxRE_EXTENDED);
    return pattern;
}

void EntryParser::ParseEntry(const wxString& text) {
    // Any run of CR and LF is one separator: blank lines vanish, a line of spaces stays.
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) FeedLine(lines.GetNextToken());
}

void EntryParser::FeedLine(const wxString& line) {
    switch (state) {
        case 0:
            record.headword = line;
            state = 1;
            return;
        case 1:
            state = 2;
            if (line.StartsWith("[")) {
                record.transcription = line;
                return;
            }
            break;
        default:
            break;
    }

    const wxRegEx& number = SenseNumberPattern();
    size_t start = 0, length = 0;
    if (number.Matches(line) && number.GetMatch(&start, &length) && start == 0) {
        record.senseNumbers.Add(line.Left(length));
        record.senseTexts.Add(line.Mid(length));
    } else if (!record.senseTexts.empty()) {
        record.senseTexts.Last() += "<br />" + line;
    } else {
        record.senseNumbers.Add(wxString());
        record.senseTexts.Add(line);
    }
}
