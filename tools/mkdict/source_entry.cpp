// SPDX-License-Identifier: GPL-3.0-or-later
#include "source_entry.h"

#include <wx/regex.h>

#include "dictionary/entry_parser.h"

namespace {

bool LooksLikeSenseNumber(const wxString& line) {
    return SenseNumberPattern().Matches(line);
}

// Whitespace inside a source line (tabs, stray CR) would change how the line is split.
wxString CleanLine(const wxString& line) {
    wxString out;
    out.reserve(line.length());
    for (wxString::const_iterator it = line.begin(); it != line.end(); ++it) {
        const wxUniChar c = *it;
        out += (c == '\t' || c == '\r' || c == '\n') ? wxUniChar(' ') : c;
    }
    out.Trim(true).Trim(false);
    return out;
}

// The entry page puts sense lines into its HTML as they are, so the characters that HTML
// reserves are written as entities: "town & province" and "<" stay visible.
wxString AsHtmlText(const wxString& line) {
    wxString out;
    out.reserve(line.length());
    for (wxString::const_iterator it = line.begin(); it != line.end(); ++it) {
        const wxUniChar c = *it;
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

void AppendLine(wxString& out, const wxString& line) {
    out += line;
    out += '\n';
}

// A continuation line must not open a new sense.
wxString GuardedNote(const wxString& note) {
    return LooksLikeSenseNumber(note) ? " " + note : note;
}

}  // namespace

void MergeSourceEntry(SourceEntry& into, const SourceEntry& from) {
    for (const wxString& t : from.transcriptions) {
        if (into.transcriptions.Index(t) == wxNOT_FOUND) into.transcriptions.Add(t);
    }
    into.senses.insert(into.senses.end(), from.senses.begin(), from.senses.end());
}

wxString FormatEntryText(const SourceEntry& entry) {
    wxString out;
    AppendLine(out, CleanLine(entry.headword));

    wxString transcription;
    for (const wxString& t : entry.transcriptions) {
        const wxString clean = CleanLine(t);
        if (clean.empty()) continue;
        if (!transcription.empty()) transcription += "; ";
        transcription += clean;
    }
    const bool hasTranscription = !transcription.empty();
    if (hasTranscription) AppendLine(out, "[" + transcription + "]");

    // Each sense as its lines; senses with nothing to show are left out before numbering.
    std::vector<wxArrayString> senses;
    for (const SourceSense& s : entry.senses) {
        wxString head = AsHtmlText(CleanLine(s.label));
        const wxString text = AsHtmlText(CleanLine(s.text));
        if (!head.empty() && !text.empty()) head += ' ';
        head += text;
        wxArrayString lines;
        if (!head.empty()) lines.Add(head);
        for (const wxString& n : s.notes) {
            const wxString clean = AsHtmlText(CleanLine(n));
            if (!clean.empty()) lines.Add(clean);
        }
        if (!lines.empty()) senses.push_back(lines);
    }

    const bool numbered = senses.size() > 1;
    for (size_t i = 0; i < senses.size(); ++i) {
        const wxArrayString& lines = senses[i];
        if (numbered) {
            AppendLine(out, wxString::Format("%zu. ", i + 1) + lines[0]);
        } else {
            // The line right after the headword is taken for a transcription when it begins
            // with "[".
            const bool takenForTranscription = !hasTranscription && lines[0].StartsWith("[");
            AppendLine(out, takenForTranscription ? " " + lines[0] : GuardedNote(lines[0]));
        }
        for (size_t k = 1; k < lines.size(); ++k) AppendLine(out, GuardedNote(lines[k]));
    }
    return out;
}
