#include "word_forms.h"

#include <wx/ffile.h>

#include <algorithm>

#include "word_key.h"

namespace {

const char kFormsHeader[] = "# orvik word forms 1";

inline bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

inline bool IsAsciiLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// A stem ending consonant-vowel-consonant (hop, com, us) usually lost a silent e: hoping,
// coming, using. w, x and y are not doubled or silenced that way (showing, boxing, playing).
bool EndsShort(const std::string& stem) {
    const size_t n = stem.size();
    if (n < 2) return false;
    const char last = stem[n - 1];
    if (IsVowel(last) || last == 'w' || last == 'x' || last == 'y') return false;
    if (!IsVowel(stem[n - 2])) return false;
    return n == 2 || !IsVowel(stem[n - 3]);
}

bool EndsDoubled(const std::string& stem) {
    const size_t n = stem.size();
    return n >= 3 && stem[n - 1] == stem[n - 2] && !IsVowel(stem[n - 1]);
}

bool EndsWith(const std::string& s, const char* tail) {
    const size_t t = std::char_traits<char>::length(tail);
    return s.size() >= t && s.compare(s.size() - t, t, tail) == 0;
}

// Stems for a suffix that may have dropped an e or doubled the last consonant.
void AddStems(const std::string& stem, std::vector<std::string>& out) {
    if (stem.size() < 2) return;
    if (EndsShort(stem)) {
        out.push_back(stem + "e");
        out.push_back(stem);
    } else {
        out.push_back(stem);
        if (EndsDoubled(stem)) out.push_back(stem.substr(0, stem.size() - 1));
        out.push_back(stem + "e");
    }
}

}  // namespace

wxString WordForms::PathFor(const wxString& indexPath) {
    const size_t keep = indexPath.length() > 6 ? indexPath.length() - 6 : 0;
    return indexPath.Left(keep) + ".forms";
}

bool WordForms::Load(const wxString& path, wxString& error) {
    loaded = false;
    pairs.clear();
    wxFFile file;
    if (!wxFileExists(path) || !file.Open(path, "rb")) {
        error = "cannot read " + path;
        return false;
    }
    std::string bytes;
    const wxFileOffset size = file.Length();
    // A forms file is some tens of kilobytes; anything far larger is not one.
    if (size < 0 || size > (16 << 20)) {
        error = path + " is not a word forms file (size)";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        error = "cannot read " + path;
        return false;
    }

    std::vector<std::pair<std::string, std::string>> read;
    size_t at = 0, lineNumber = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != kFormsHeader) {
                error = path + ": line 1 is not \"" + kFormsHeader + "\"";
                return false;
            }
            continue;
        }
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        const std::string form = line.substr(0, tab == std::string::npos ? 0 : tab);
        const std::string base = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        const bool formOk =
            !form.empty() && std::all_of(form.begin(), form.end(), IsAsciiLetter);
        const bool baseOk = !base.empty() && base.find('\t') == std::string::npos &&
                            !wxString::FromUTF8(base).empty();
        if (!formOk || !baseOk || (!read.empty() && form < read.back().first)) {
            error = wxString::Format("%s: line %zu is not \"form<TAB>base\" in order", path,
                                     lineNumber);
            return false;
        }
        read.emplace_back(form, base);
    }
    if (lineNumber == 0) {
        error = path + " is empty";
        return false;
    }
    pairs.swap(read);
    loaded = true;
    return true;
}

std::vector<BaseCandidate> WordForms::Irregular(const std::string& formKey) const {
    std::vector<BaseCandidate> out;
    auto it = std::lower_bound(
        pairs.begin(), pairs.end(), formKey,
        [](const std::pair<std::string, std::string>& p, const std::string& k) { return p.first < k; });
    for (; it != pairs.end() && it->first == formKey; ++it) {
        const wxString text = wxString::FromUTF8(it->second);
        out.push_back({WordKey(text), text});
    }
    return out;
}

std::vector<BaseCandidate> WordForms::Candidates(const std::string& formKey) const {
    std::vector<BaseCandidate> out = Irregular(formKey);
    for (const std::string& key : RegularBaseKeys(formKey))
        out.push_back({key, wxString::FromUTF8(key)});
    std::vector<BaseCandidate> unique;
    for (BaseCandidate& c : out) {
        if (c.key.empty() || c.key == formKey) continue;
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const BaseCandidate& u) { return u.key == c.key; }))
            unique.push_back(std::move(c));
    }
    return unique;
}

std::vector<std::string> RegularBaseKeys(const std::string& key) {
    std::vector<std::string> out;
    const size_t n = key.size();
    if (n < 3 || !std::all_of(key.begin(), key.end(), IsAsciiLetter)) return out;
    auto cut = [&](size_t k) { return key.substr(0, n - k); };

    if (EndsWith(key, "ies") && n > 4) out.push_back(cut(3) + "y");
    if (EndsWith(key, "ves") && n > 4) {
        out.push_back(cut(3) + "f");
        out.push_back(cut(3) + "fe");
    }
    if (EndsWith(key, "s") && !EndsWith(key, "ss")) {
        out.push_back(cut(1));                      // words, horses, uses, John's
        if (EndsWith(key, "es")) out.push_back(cut(2));  // boxes, goes, watches
    }
    if (EndsWith(key, "ied") && n > 4) out.push_back(cut(3) + "y");
    if (EndsWith(key, "ed") && n > 3) AddStems(cut(2), out);
    if (EndsWith(key, "ying") && n > 5) out.push_back(cut(4) + "ie");  // lying, dying
    if (EndsWith(key, "ing") && n > 4) AddStems(cut(3), out);
    if (EndsWith(key, "iest") && n > 5) out.push_back(cut(4) + "y");
    if (EndsWith(key, "est") && n > 4) AddStems(cut(3), out);
    // Adverbs lead to their adjective: happily, agreeably, deeply.
    if (EndsWith(key, "ily") && n > 4) out.push_back(cut(3) + "y");
    if ((EndsWith(key, "ably") || EndsWith(key, "ibly")) && n > 5) out.push_back(cut(1) + "e");
    if (EndsWith(key, "ly") && n > 4) out.push_back(cut(2));
    if (EndsWith(key, "ier") && n > 4) out.push_back(cut(3) + "y");
    if (EndsWith(key, "er") && n > 3) AddStems(cut(2), out);

    std::vector<std::string> unique;
    for (std::string& k : out) {
        if (k.size() >= 2 && std::find(unique.begin(), unique.end(), k) == unique.end())
            unique.push_back(std::move(k));
    }
    return unique;
}
