// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnet_source.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>

#include "dictionary/utf8_text.h"
#include "whole_file.h"

namespace {

// Past this many, problems are only counted.
constexpr size_t kMaxProblems = 100;

// One data-file record, held only while its part of speech is being loaded. Index lines reach it
// through the offset text that keys the map in Load, so the offset itself is not stored here.
struct Synset {
    char type = 'n';
    std::vector<wxString> words;  // as WordNet writes them, spaces for underscores
    wxString gloss;
};

// "out_of_reach(p)" → "out of reach": adjectives carry their syntactic marker in the word.
wxString CleanWord(const wxString& raw) {
    wxString word = raw;
    if (word.EndsWith(")")) {
        // The search runs from the right, so only the last bracketed group goes: "a(b)(p)" becomes
        // "a(b)". A word that ends in ")" with no "(" is kept whole.
        const int open = word.Find('(', true);
        if (open != wxNOT_FOUND) word.Truncate(open);
    }
    word.Replace("_", " ");
    return word;
}

std::vector<std::string> SplitSpaces(const std::string& line) {
    std::vector<std::string> fields;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        // find gives npos for the last field, and min turns that into the line's length. With
        // trailing spaces, at is already at the end, so end equals at and no empty field is added.
        const size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

// Calls each for every line of bytes but the licence at the top (lines starting with spaces).
template <typename Each>
void ForEachRecord(const std::string& bytes, Each each) {
    // number counts the skipped licence and blank lines too, so the line numbers in problem
    // messages match what an editor shows.
    size_t at = 0, number = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        ++number;
        std::string line = bytes.substr(at, end - at);
        // For a last line without a newline this steps one past the size, which still ends the
        // loop.
        at = end + 1;
        // The carriage return has to go before the empty test, so that a line holding only "\r" is
        // skipped as blank.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ' ') continue;
        each(line, number);
    }
}

}  // namespace

wxString WordNetPartOfSpeechTag(char synsetType) {
    switch (synsetType) {
        case 'n':
            return "(n.)";
        case 'v':
            return "(v.)";
        case 'a':
        case 's':
            return "(adj.)";
        // WordNet's adverb type 'r' lands here, and so does any other letter, since Load checks
        // only that the type is one character long.
        default:
            return "(adv.)";
    }
}

// Handles each part of speech in two passes: the data file fills a map of synsets, then the index
// file walks its words and turns each offset into one sense. New entries are appended to the
// caller's vector. When a later part cannot be read, the entries already added from earlier parts
// stay there, so a caller must not take false to mean an untouched vector.
bool WordNetSource::Load(const wxString& dir, std::vector<SourceEntry>& entries, wxString& error) {
    const auto problem = [&](const wxString& text) {
        if (problems.size() < kMaxProblems) problems.Add(text);
    };
    // The entries in the order their headwords first appear; one per spelling, so "May" (the
    // month) and "may" (the shrub) stay apart.
    std::unordered_map<std::wstring, size_t> entryOf;
    for (const char* part : {"noun", "verb", "adj", "adv"}) {
        const wxString dataPath = dir + "/data." + part, indexPath = dir + "/index." + part;
        std::string data, index;
        if (!ReadWholeFile(dataPath, data, error) || !ReadWholeFile(indexPath, index, error))
            return false;

        // Fresh for each part, because offsets are positions within one data file and the same
        // digits can occur in another.
        std::unordered_map<std::string, Synset> synsets;
        ForEachRecord(data, [&](const std::string& line, size_t number) {
            // The gloss is split off first, so its words are never counted as fields. Without a
            // bar, npos makes substr take the whole line and the gloss stays empty.
            const size_t bar = line.find(" | ");
            const std::vector<std::string> fields = SplitSpaces(line.substr(0, bar));
            char* end = nullptr;
            const unsigned long count =
                fields.size() >= 4 ? std::strtoul(fields[3].c_str(), &end, 16) : 0;
            // The size test must come first: with fewer than four fields end is still null. The
            // word count is hexadecimal, so "0a" means ten words, and each word takes two fields
            // after the first four: a count of 2 needs at least 8 fields, with the words at 4 and
            // 6.
            if (fields.size() < 4 || fields[2].size() != 1 || count == 0 || *end != '\0' ||
                fields.size() < 4 + 2 * count) {
                problem(wxString::Format("%s, line %zu: not a synset; left out", dataPath, number));
                return;
            }
            Synset s;
            s.type = fields[2][0];
            for (unsigned long k = 0; k < count; ++k) {
                const std::string& w = fields[4 + 2 * k];
                s.words.push_back(CleanWord(DecodeUtf8(w.data(), w.size())));
            }
            if (bar != std::string::npos) {
                const std::string gloss = line.substr(bar + 3);
                s.gloss = DecodeUtf8(gloss.data(), gloss.size());
                s.gloss.Trim(true).Trim(false);
            }
            // Keyed by the offset as text, leading zeros included, because the index lines are
            // matched by the same string. A repeated offset replaces the earlier synset.
            synsets[fields[0]] = std::move(s);
        });

        ForEachRecord(index, [&](const std::string& line, size_t number) {
            // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offsets...
            const std::vector<std::string> fields = SplitSpaces(line);
            const unsigned long synsetCount =
                fields.size() >= 4 ? std::strtoul(fields[2].c_str(), nullptr, 10) : 0;
            const unsigned long pointerCount =
                fields.size() >= 4 ? std::strtoul(fields[3].c_str(), nullptr, 10) : 0;
            // Four leading fields, the pointer symbols, then two counts. With 5 pointer symbols
            // the offsets start at field 11, and 7 synsets need at least 18 fields.
            const size_t firstOffset = 4 + pointerCount + 2;
            // Each count is compared with the field count on its own as well, so that a huge
            // number cannot wrap the sum round to a small one and pass the last test.
            if (fields.size() < 4 || synsetCount == 0 || pointerCount > fields.size() ||
                synsetCount > fields.size() || fields.size() < firstOffset + synsetCount) {
                problem(wxString::Format("%s, line %zu: not an index line; left out", indexPath,
                                         number));
                return;
            }
            const wxString lemma = CleanWord(DecodeUtf8(fields[0].data(), fields[0].size()));
            for (size_t k = firstOffset; k < firstOffset + synsetCount; ++k) {
                const auto found = synsets.find(fields[k]);
                if (found == synsets.end()) {
                    problem(wxString::Format("%s, line %zu: synset %s is not in %s", indexPath,
                                             number, wxString(fields[k]), dataPath));
                    // Only this sense is lost; the word's other offsets are still used.
                    continue;
                }
                const Synset& s = found->second;
                // The headword as the synset spells it (capitals of names kept).
                wxString headword = lemma;
                std::vector<wxString> others;
                for (const wxString& w : s.words) {
                    // Case is ignored here because the lemma and the synset may differ in
                    // capitals. When several spellings match, the last one becomes the headword,
                    // and none of them is listed as a synonym.
                    if (w.CmpNoCase(lemma) == 0) {
                        headword = w;
                    } else if (std::find(others.begin(), others.end(), w) == others.end()) {
                        others.push_back(w);
                    }
                }
                SourceSense sense;
                sense.label = WordNetPartOfSpeechTag(s.type);
                sense.text = s.gloss;
                if (!others.empty()) {
                    wxString list;
                    for (const wxString& w : others) list += (list.empty() ? "" : ", ") + w;
                    // A gloss "a pet" with others "x" and "y" gives "a pet [syn: x, y]"; an empty
                    // gloss gives "[syn: x, y]" with no leading space.
                    sense.text += (s.gloss.empty() ? "[syn: " : " [syn: ") + list + "]";
                }
                // The key keeps its case, and entryOf outlives the loop over parts, so a noun and
                // a verb spelled alike share one entry, noun senses first.
                const std::wstring key = headword.ToStdWstring();
                auto at = entryOf.find(key);
                if (at == entryOf.end()) {
                    // Stores the index the new entry is about to get, so this must run before the
                    // push_back. An index stays valid when the vector reallocates, where a pointer
                    // would not.
                    at = entryOf.emplace(key, entries.size()).first;
                    SourceEntry e;
                    e.headword = headword;
                    entries.push_back(std::move(e));
                }
                entries[at->second].senses.push_back(std::move(sense));
            }
        });
    }
    return true;
}
