// SPDX-License-Identifier: GPL-3.0-or-later
// Similar words: every headword within two edits through the word index, and, as before the
// index existed, the headwords within three edits near where the word would stand.
#include <algorithm>
#include <map>

#include "dictionary.h"
#include "word_index.h"
#include "word_key.h"

namespace {

constexpr int kSimilarPasses = 4;
constexpr std::int32_t kSimilarLead = 5;
constexpr std::uint32_t kSimilarWindow = 15;
constexpr int kMaxNearbyDistance = 3;
// A page of links, not the whole neighbourhood of a short word.
constexpr size_t kMaxSimilarWords = 20;

struct Ranked {
    std::int32_t distance;
    std::uint32_t frequency;
};

}  // namespace

wxArrayString Dictionary::SimilarWords(const wxString& word) {
    wxArrayString result;
    const std::string key = WordKey(word);
    // Without letters a text is near every short headword and like none of them.
    if (!m_isOpen || key.empty()) return result;
    std::map<std::int32_t, Ranked> found;  // by slot
    if (WordIndex* words = Words()) {
        for (const IndexedWord& w : words->WithinTwoEdits(key))
            found[w.slot] = {w.distance, w.frequency};
    }

    // Four windows of headwords near the word's place, each pass with one letter less.
    wxString probe = word;
    std::uint32_t limit = m_count;
    for (int pass = 0; pass < kSimilarPasses; ++pass) {
        Find(probe);
        std::int64_t from = static_cast<std::int64_t>(m_currentSlot) - kSimilarLead;
        if (from < 0) from = 0;
        if (from > static_cast<std::int64_t>(m_count)) from = m_count;
        const std::uint32_t start = static_cast<std::uint32_t>(from);
        ReadHeadword(static_cast<std::int32_t>(start));

        const std::uint32_t stop = std::min(start + kSimilarWindow, limit);
        for (std::uint32_t slot = start; slot < stop; ++slot) {
            // The final slot and unreadable ones read as empty: they are not words to offer.
            if (!m_currentHeadword.empty() && found.find(m_currentSlot) == found.end()) {
                const std::string other = WordKey(m_currentHeadword);
                const int d = DamerauDistance(key, other, kMaxNearbyDistance);
                if (d <= kMaxNearbyDistance) {
                    const std::int32_t at = m_currentSlot;
                    const std::uint32_t frequency = m_words ? m_words->FrequencyOf(at, other) : 0;
                    found[at] = {d, frequency};
                }
            }
            const std::uint32_t next = static_cast<std::uint32_t>(m_currentSlot) + 1;
            if (next > m_count) {
                ReadHeadword(static_cast<std::int32_t>(m_count));
                break;
            }
            ReadHeadword(static_cast<std::int32_t>(next));
        }
        if (!probe.empty()) probe.RemoveLast();
        limit = start;
    }

    std::vector<std::pair<std::int32_t, Ranked>> ranked(found.begin(), found.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return a.second.frequency > b.second.frequency;  // slot order stays for ties
    });
    if (ranked.size() > kMaxSimilarWords) ranked.resize(kMaxSimilarWords);
    result.reserve(ranked.size());
    for (const auto& r : ranked) result.Add(ReadHeadword(r.first));
    return result;
}
