// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms_writer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dictionary/word_forms.h"
#include "dictionary/word_key.h"
#include "whole_file.h"

namespace {

// Fields are separated by spaces; the words of a phrase inside a field by underscores.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t f = 0;
    while (f < line.size()) {
        size_t stop = line.find(' ', f);
        if (stop == std::string::npos) stop = line.size();
        std::string field = line.substr(f, stop - f);
        std::replace(field.begin(), field.end(), '_', ' ');
        if (!field.empty()) fields.push_back(field);
        f = stop + 1;
    }
    return fields;
}

}  // namespace

std::string BuildFormsFile(const wxString& exceptionDir,
                           const std::unordered_set<std::string>& headwordKeys,
                           const PairIdentity& pair, wxArrayString& problems,
                           size_t& pairsWritten) {
    std::vector<std::pair<std::string, std::string>> pairs;  // form key, base text
    // Verbs first: "was" is "be" before anything else.
    const char* const lists[] = {"verb.exc", "noun.exc", "adj.exc", "adv.exc"};
    for (const char* list : lists) {
        if (exceptionDir.empty()) break;
        const wxString path = exceptionDir + "/" + list;
        std::string bytes;
        wxString error;
        if (!ReadWholeFile(path, bytes, error)) {
            problems.Add(error);
            continue;
        }
        size_t at = 0;
        while (at < bytes.size()) {
            size_t end = bytes.find('\n', at);
            if (end == std::string::npos) end = bytes.size();
            const std::vector<std::string> fields = Fields(bytes.substr(at, end - at));
            at = end + 1;
            if (fields.size() < 2) continue;
            const std::string form = WordKey(wxString::FromUTF8(fields[0]));
            // A form that is a headword is found as written; one with other letters than a-z
            // cannot be typed as a key.
            if (form.empty() || headwordKeys.count(form) ||
                !std::all_of(form.begin(), form.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                continue;
            for (size_t i = 1; i < fields.size(); ++i) {
                const std::string base = WordKey(wxString::FromUTF8(fields[i]));
                if (base.empty() || base == form || !headwordKeys.count(base)) continue;
                const std::pair<std::string, std::string> pair(form, fields[i]);
                if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end())
                    pairs.push_back(pair);
            }
        }
    }
    // Sorted by form; a form's bases keep the order of the lists.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out = FormsFileHeader(pair);
    for (const auto& p : pairs) out += p.first + "\t" + p.second + "\n";
    pairsWritten = pairs.size();
    return out;
}
