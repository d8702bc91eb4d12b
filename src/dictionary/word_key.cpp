// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_key.h"

#include <algorithm>
#include <cstdint>

namespace {

// The folded key byte of one windows-1251 byte, or 0 when it is no letter.
inline char KeyByte(unsigned char b) {
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + ('a' - 'A'));
    if (b >= 'a' && b <= 'z') return static_cast<char>(b);
    // Capitals stand 0x20 below their small letters: 0xC1 becomes 0xE1. Ё (0xA8) and ё (0xB8) are
    // outside both ranges and give 0.
    if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 0x20);
    if (b >= 0xE0) return static_cast<char>(b);
    return 0;
}

void AddDrops(const std::string& s, size_t from, int drops, std::vector<std::string>& out) {
    out.push_back(s);
    if (drops == 0) return;
    // Dropping at positions from left to right only, so each set of positions is made once.
    for (size_t i = from; i < s.size(); ++i) {
        std::string shorter = s;
        shorter.erase(i, 1);
        // Goes on at i, not i + 1, because the next letter has moved into the gap. Seven letters
        // with two drops make 1 + 7 + 21 = 29 strings, repeats included.
        AddDrops(shorter, i, drops - 1, out);
    }
}

}  // namespace

std::string WordKey(const wxString& text) {
    std::string key;
    key.reserve(text.length());
    for (wxUniChar u : text) {
        const std::uint32_t c = u.GetValue();
        if (c < 0x80) {
            if (const char k = KeyByte(static_cast<unsigned char>(c))) key.push_back(k);
        } else if (c >= 0x0410 && c <= 0x044F) {
            // Both alphabets run in the same order here: U+0416 becomes 0xC6, which KeyByte folds
            // to 0xE6.
            key.push_back(KeyByte(static_cast<unsigned char>(0xC0 + (c - 0x0410))));
        }
    }
    return key;
}

std::string WordKeyFromBytes(const char* bytes, size_t length) {
    std::string key;
    key.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        if (const char k = KeyByte(static_cast<unsigned char>(bytes[i]))) key.push_back(k);
    }
    return key;
}

int DamerauDistance(const std::string& a, const std::string& b, int limit) {
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    // Each edit changes the length by at most one.
    if (std::abs(n - m) > limit) return limit + 1;
    // Three rows: the one before the previous is needed for a swap.
    std::vector<int> older(m + 1), previous(m + 1), current(m + 1);
    for (int j = 0; j <= m; ++j) previous[j] = j;
    for (int i = 1; i <= n; ++i) {
        current[0] = i;
        int rowBest = current[0];
        for (int j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int d = std::min({previous[j - 1] + cost, current[j - 1] + 1, previous[j] + 1});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d = std::min(d, older[j - 2] + 1);
            current[j] = d;
            rowBest = std::min(rowBest, d);
        }
        // Later rows cannot recover: a swap reaches back two rows, but the smallest value there is
        // at least limit and the swap adds one.
        if (rowBest > limit) return limit + 1;
        // After both swaps previous holds the row just finished and current the oldest, free to be
        // overwritten.
        std::swap(older, previous);
        std::swap(previous, current);
    }
    return std::min(previous[m], limit + 1);
}

std::uint32_t KeyHash(const std::string& bytes) {
    std::uint32_t h = 2166136261u;
    // Unsigned bytes keep Cyrillic letters from being sign-extended, which would change the hash
    // and so the bucket.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::vector<std::string> DropVariants(const std::string& key, size_t prefixLength, int maxDrops) {
    std::vector<std::string> out;
    AddDrops(key.substr(0, prefixLength), 0, maxDrops, out);
    std::sort(out.begin(), out.end());
    // Repeated letters give equal strings: dropping either "a" of "aab" leaves "ab".
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
