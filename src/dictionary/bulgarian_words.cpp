// SPDX-License-Identifier: GPL-3.0-or-later
#include "bulgarian_words.h"

#include <algorithm>

namespace {

// Turns UTF-8 Bulgarian text into normalised keys, splits a sense into such keys, proposes base
// forms by swapping endings, and measures the edit distance between keys. Each public function
// decodes its input to char32_t first, so that sizes and positions count letters and not bytes,
// and text results are encoded again on the way out. BulgarianTermsOf sends its words through
// BulgarianKey, so a sense and a typed text end in the same form. BulgarianBaseCandidates and
// BulgarianDistance do no lower-casing or trimming themselves and expect finished keys.
std::u32string Decode(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A byte from 0x80 to 0xBF only continues a character, so as a lead it gets length 0 and
        // is replaced below.
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
        // The second test catches a character cut off by the end of the text, before the loop
        // below would read past it.
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For в (D0 B2), 0xD0 gives 0x10, and shifting by six and adding 0x32 gives 0x432.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(valid ? c : 0xFFFD);
        // After a broken sequence only its lead is skipped, so D0 41 still yields the A after the
        // replacement character.
        i += valid ? length : 1;
    }
    return out;
}

std::string Encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The range is wider than the Bulgarian alphabet: ы counts as well.
bool IsCyrillic(char32_t c) {
    return c >= 0x0400 && c <= 0x04FF;
}

// А–Я lie 0x20 below their small letters, and U+0400–U+040F lie 0x50 below theirs: Ѝ (U+040D)
// becomes ѝ (U+045D). Cyrillic letters above these ranges come back unchanged.
char32_t Lower(char32_t c) {
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    return c;
}

// Other letters and digits make a text no Bulgarian key; anything else separates words.
bool IsForeign(char32_t c) {
    // U+00D7 and U+00F7 are the multiplication and division signs amid the Latin letters, so they
    // merely separate words.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xC0 && c < 0x0400 && c != 0xD7 && c != 0xF7);
}

// The stress mark and the combining accents some dictionaries put over vowels.
bool IsMark(char32_t c) {
    return c >= 0x0300 && c <= 0x036F;
}

bool EndsWith(const std::u32string& text, const std::u32string& end) {
    // The size test must come first, or the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsVowel(char32_t c) {
    return std::u32string(U"аъоуеиюяѝ").find(c) != std::u32string::npos;
}

}  // namespace

bool HasCyrillic(const std::string& text) {
    for (char32_t c : Decode(text))
        if (IsCyrillic(c)) return true;
    return false;
}

std::string BulgarianKey(const std::string& text) {
    std::u32string key, word;
    const auto endWord = [&] {
        // A hyphen that does not join two parts of a word is no part of it.
        while (!word.empty() && word.back() == U'-') word.pop_back();
        while (!word.empty() && word.front() == U'-') word.erase(0, 1);
        // Several separators in a row land here with no word; returning keeps a second space out
        // of the key.
        if (word.empty()) return;
        if (!key.empty()) key += U' ';
        key += word;
        word.clear();
    };
    for (char32_t c : Decode(text)) {
        // Before the foreign letters, whose range holds the combining marks.
        if (IsMark(c)) continue;
        // One such character voids the whole text, words already gathered included.
        if (IsForeign(c)) return std::string();
        if (IsCyrillic(c) || (c == U'-' && !word.empty()))
            word += Lower(c);
        else
            endWord();
    }
    // The last word has no separator after it to close it.
    endWord();
    return Encode(key);
}

// For "голяма къща (сграда), дом" the result is голяма къща, голяма, къща, дом.
std::vector<std::string> BulgarianTermsOf(const std::string& sense) {
    std::vector<std::string> terms;
    const auto add = [&terms](const std::string& key) {
        if (!key.empty() && std::find(terms.begin(), terms.end(), key) == terms.end())
            terms.push_back(key);
    };
    const std::u32string text = Decode(sense);
    std::u32string run;
    const auto endRun = [&] {
        // A run is the words between two separators; a foreign word splits it too.
        std::vector<std::string> words;
        std::u32string word;
        // Starts with one empty part so that back() is valid from the first word on.
        std::vector<std::vector<std::string>> parts(1);
        const auto endWord = [&] {
            if (word.empty()) return;
            const std::string key = BulgarianKey(Encode(word));
            if (key.empty()) {
                // Opens a new part only after a filled one, so foreign words in a row leave no
                // empty parts between them.
                if (!parts.back().empty()) parts.emplace_back();
            } else {
                parts.back().push_back(key);
            }
            word.clear();
        };
        for (char32_t c : run) {
            if (c == U' ' || c == U'\t')
                endWord();
            else
                word += c;
        }
        endWord();
        for (const auto& part : parts) {
            if (part.size() > 1) {
                std::string phrase;
                for (const std::string& w : part) phrase += (phrase.empty() ? "" : " ") + w;
                add(phrase);
            }
            for (const std::string& w : part) add(w);
        }
        run.clear();
    };
    // One count serves all three kinds of bracket, so a pair need not match in kind. A bracket
    // never closed drops the rest of the sense.
    int depth = 0;
    for (char32_t c : text) {
        if (c == U'(' || c == U'[' || c == U'<') {
            endRun();
            ++depth;
        } else if (c == U')' || c == U']' || c == U'>') {
            // Below zero, the next opening bracket would only bring the count back to 0 and its
            // contents would be read as words.
            if (depth > 0) --depth;
        } else if (depth > 0) {
            continue;
        } else if (std::u32string(U",;.:!?/\"„“”«»=").find(c) != std::u32string::npos ||
                   (c >= '0' && c <= '9')) {
            // Digits end a run here, before BulgarianKey could reject the word they touch.
            endRun();
        } else {
            run += c;
        }
    }
    endRun();
    return terms;
}

// Every rule that fits is applied, so the table's order is the order of the candidates. One ending
// is replaced per call: градовете gives градове but not град. In a phrase only the end of the last
// word changes.
std::vector<std::string> BulgarianBaseCandidates(const std::string& key) {
    const std::u32string word = Decode(key);
    std::vector<std::string> out;
    const auto add = [&](const std::u32string& base) {
        // Some rules can rebuild the word itself, which is no base form of it.
        if (base.size() < 2 || base == word) return;
        const std::string text = Encode(base);
        if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
    };
    // Endings, longest first within each kind, and what may stand in their place in the base.
    struct Rule {
        const char32_t* ending;
        std::vector<const char32_t*> replacements;
    };
    static const Rule rules[] = {
        // The definite article: водата, селото, книгите, градът, денят, града.
        {U"ите", {U"и", U"", U"а", U"я", U"е"}},
        {U"ата", {U"а", U""}},
        {U"ята", {U"я", U"е", U""}},
        {U"ото", {U"о"}},
        {U"ето", {U"е"}},
        {U"ът", {U""}},
        {U"ят", {U"", U"й", U"я"}},
        {U"та", {U""}},
        {U"то", {U""}},
        {U"те", {U"", U"а", U"я"}},
        // The plural: градове, кралеве, книги, момчета, имена.
        {U"ове", {U""}},
        {U"еве", {U"", U"й"}},
        {U"ища", {U""}},
        {U"ета", {U"е"}},
        {U"ена", {U"е"}},
        // The verb, past and present: четох, четохме, говорих, говориш, пишеш, четем, четат.
        {U"охме", {U"а"}},
        {U"охте", {U"а"}},
        {U"оха", {U"а"}},
        {U"ихме", {U"я", U"а"}},
        {U"ихте", {U"я", U"а"}},
        {U"иха", {U"я", U"а"}},
        {U"ахме", {U"ам", U"а"}},
        {U"яхме", {U"я"}},
        {U"ох", {U"а"}},
        {U"их", {U"я", U"а"}},
        {U"ах", {U"ам", U"а"}},
        {U"ях", {U"я"}},
        {U"ете", {U"а"}},
        {U"еш", {U"а"}},
        {U"ем", {U"а"}},
        {U"иш", {U"я", U"а"}},
        {U"им", {U"я", U"а"}},
        {U"ат", {U"а"}},
        {U"аш", {U"ам"}},
        {U"яш", {U"ям"}},
        // The adjective's forms: новия, новият, нова, ново, нови; and the noun's plural -и.
        {U"ият", {U"", U"и"}},
        {U"ия", {U"", U"и"}},
        {U"и", {U"а", U"", U"я", U"о", U"е"}},
        {U"а", {U"", U"о"}},
        {U"я", {U"", U"й"}},
        {U"о", {U""}},
        {U"е", {U"а", U"я"}},
    };
    for (const Rule& rule : rules) {
        const std::u32string ending = rule.ending;
        // At least two letters must remain before the ending.
        if (!EndsWith(word, ending) || word.size() < ending.size() + 2) continue;
        const std::u32string stem = word.substr(0, word.size() - ending.size());
        for (const char32_t* replacement : rule.replacements) add(stem + replacement);
        // An adjective or noun drops the vowel of its last syllable in its other forms
        // (добра → добър, вятъра → вятър, малки → малък): put it back.
        if (stem.size() >= 3 && !IsVowel(stem.back()) && !IsVowel(stem[stem.size() - 2])) {
            // For добра the ending а leaves добр, whose last two letters are consonants, giving
            // добър and then добер. Both vowels are tried because the stem does not show which one
            // was dropped.
            add(stem.substr(0, stem.size() - 1) + U"ъ" + stem.back());
            add(stem.substr(0, stem.size() - 1) + U"е" + stem.back());
        }
    }
    return out;
}

// Keeps two rows of the edit table: row for the letters of x handled so far, next for one letter
// more.
std::size_t BulgarianDistance(const std::string& a, const std::string& b, std::size_t limit) {
    const std::u32string x = Decode(a), y = Decode(b);
    const std::size_t gap = x.size() > y.size() ? x.size() - y.size() : y.size() - x.size();
    // Each edit changes the length by at most one, so the distance is never below the gap.
    if (gap > limit) return limit + 1;
    std::vector<std::size_t> row(y.size() + 1), next(y.size() + 1);
    // Turning an empty text into the first j letters of y takes j insertions.
    for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        next[0] = i;
        std::size_t best = next[0];
        for (std::size_t j = 1; j <= y.size(); ++j) {
            // The three choices are dropping a letter of x, inserting one of y, and pairing the
            // two, which costs 1 only when they differ.
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (x[i - 1] != y[j - 1])});
            best = std::min(best, next[j]);
        }
        // Later rows build on this one and costs never fall, so the result cannot come below its
        // smallest value.
        if (best > limit) return limit + 1;
        row.swap(next);
    }
    // After the last swap the finished row is in row; книга and книги give 1.
    return std::min(row[y.size()], limit + 1);
}
