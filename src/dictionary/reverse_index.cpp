// SPDX-License-Identifier: GPL-3.0-or-later
#include "reverse_index.h"

#include <algorithm>

#include "bulgarian_words.h"
#include "file_pair.h"

namespace {

// The longest key a record may have: a phrase of a sense, well within one buffer.
const std::size_t kMaxRecordBytes = 1024;

const CompanionFormat kReverseIndexFormat{ReverseIndexLayout::kMagic,
                                          ReverseIndexLayout::kVersion,
                                          "the reverse index %s cannot be read",
                                          "the reverse index %s is not one this version reads",
                                          "the reverse index %s is not one this version reads",
                                          "the reverse index %s was made for another dictionary"};

}  // namespace

wxString ReverseIndex::PathFor(const wxString& indexPath) {
    return PathBesideIndex(indexPath, ".reverse");
}

// m_isOpen drops first and returns only at the very end, so a failed reopening leaves the index
// closed and Find and Similar answer nothing. The new count, offsets and file are stored only once
// every check has passed.
bool ReverseIndex::Open(const wxString& path, std::uint32_t entryCount, const PairIdentity& pair,
                        wxString& error) {
    m_isOpen = false;
    CompanionReader file;
    if (!file.Open(path, kReverseIndexFormat, 1024, 4096, error) || !file.MadeFrom(pair, error))
        return false;
    const std::uint32_t count = file.Header32(12);
    // The table has one offset more than there are records. With three records it takes 16 bytes,
    // so the records start 16 bytes past the header. The 64-bit constants keep the largest
    // possible count from wrapping to a small table.
    const std::uint64_t recordsAt = ReverseIndexLayout::kHeaderSize + 4ull * (count + 1ull);
    // The offsets must end where the file does: a file cut short is refused whole.
    unsigned char last[4];
    // The order matters: the table must lie inside the file before its last offset is read. If the
    // records start at 80, that offset is at 76, and a value of 50 there demands a file of exactly
    // 130 bytes.
    if (recordsAt > file.Size() ||
        file.Table().ReadAt(recordsAt - 4, reinterpret_cast<char*>(last), 4) != 4 ||
        recordsAt + LittleEndian32(last) != file.Size()) {
        error = "the reverse index " + path + " is damaged (its size does not fit its records)";
        return false;
    }
    m_count = count;
    m_entryCount = entryCount;
    m_recordsAt = recordsAt;
    m_file = std::move(file);
    m_isOpen = true;
    return true;
}

// One 8-byte read fetches a record's offset and the next one, which is its end; the extra last
// offset makes this work for the final record too. The caller keeps record below m_count. When
// this returns false, key may already have been overwritten.
bool ReverseIndex::ReadRecord(std::uint32_t record, std::string& key, ReverseHit* hit) {
    unsigned char offsets[8];
    if (m_file.Table().ReadAt(ReverseIndexLayout::kHeaderSize + 4ull * record,
                              reinterpret_cast<char*>(offsets), 8) != 8)
        return false;
    const std::uint32_t start = LittleEndian32(offsets), end = LittleEndian32(offsets + 4);
    // Six bytes are the fixed tail: the NUL, four of slot and one of sense. The upper bound keeps
    // the read inside the buffer on the stack, so a key has at most 1018 bytes.
    if (end <= start || end - start > kMaxRecordBytes || end - start < 6) return false;
    char bytes[kMaxRecordBytes];
    const std::size_t length = end - start;
    if (m_file.Records().ReadAt(m_recordsAt + start, bytes, length) != length) return false;
    const std::size_t keyLength = length - 6;
    if (bytes[keyLength] != '\0') return false;
    key.assign(bytes, keyLength);
    if (hit) {
        const auto* tail = reinterpret_cast<const unsigned char*>(bytes + keyLength + 1);
        hit->slot = static_cast<std::int32_t>(LittleEndian32(tail));
        hit->sense = tail[4];
        // The last slot is refused as well: with 100 entries, slots 0 to 98 pass and 99 does not.
        // The sign is tested first because a negative slot would turn into a huge unsigned one.
        if (hit->slot < 0 || static_cast<std::uint32_t>(hit->slot) + 1 >= m_entryCount)
            return false;
    }
    return true;
}

// Halves the range from low up to but not including high, and lands on the first of several equal
// keys, which Find relies on. std::string compares bytes as unsigned, which matches the byte order
// of the records.
std::uint32_t ReverseIndex::LowerBound(const std::string& key) {
    std::uint32_t low = 0, high = m_count;
    std::string probe;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        // An unreadable record ends the search where it stands rather than misleading it.
        if (!ReadRecord(middle, probe, nullptr)) return m_count;
        if (probe < key)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::vector<ReverseHit> ReverseIndex::Find(const std::string& key, std::size_t limit) {
    std::vector<ReverseHit> hits;
    if (!m_isOpen || key.empty()) return hits;
    std::string found;
    ReverseHit hit{};
    // Records with the same key stand side by side, so the walk stops at the first other key. An
    // unreadable record also stops it, and the hits gathered so far are still returned.
    for (std::uint32_t r = LowerBound(key); r < m_count && hits.size() < limit; ++r) {
        if (!ReadRecord(r, found, &hit) || found != key) break;
        hits.push_back(hit);
    }
    return hits;
}

std::vector<ReverseHit> ReverseIndex::FindWithForms(const std::string& key, std::size_t limit,
                                                    std::string& foundKey) {
    foundKey.clear();
    std::vector<ReverseHit> hits = Find(key, limit);
    if (!hits.empty()) {
        foundKey = key;
        return hits;
    }
    for (const std::string& base : BulgarianBaseCandidates(key)) {
        hits = Find(base, limit);
        if (!hits.empty()) {
            foundKey = base;
            return hits;
        }
    }
    return hits;
}

std::vector<std::string> ReverseIndex::Similar(const std::string& key, std::size_t limit) {
    struct Near {
        std::size_t distance;
        std::string key;
    };
    std::vector<Near> near;
    if (!m_isOpen || key.empty()) return {};
    // The keys that share ever shorter starts with the word, down to its first letter (two
    // bytes in Cyrillic), a bounded number of records each.
    const std::size_t firstLetter =
        static_cast<unsigned char>(key[0]) >= 0xC0 ? std::min<std::size_t>(2, key.size()) : 1;
    const std::size_t kScan = 400;
    std::string found;
    // Each pass drops two bytes but stops at the first letter: a 7-byte Cyrillic key is tried at
    // 7, 5, 3 and 2 bytes. The size of near is tested only between passes, so a pass may
    // overshoot; the surplus gives the sort more to choose from.
    for (std::size_t length = key.size(); length >= firstLetter && near.size() < limit * 4;
         length = length > firstLetter ? std::max(firstLetter, length - 2) : 0) {
        const std::string start = key.substr(0, length);
        std::uint32_t r = LowerBound(start);
        for (std::size_t scanned = 0; r < m_count && scanned < kScan; ++r, ++scanned) {
            if (!ReadRecord(r, found, nullptr) || found.compare(0, start.size(), start) != 0) break;
            // A shorter start covers the records of the longer ones again, and a key has a record
            // for each of its hits, so keys already taken must be passed over.
            if (found == key || std::any_of(near.begin(), near.end(),
                                            [&](const Near& n) { return n.key == found; }))
                continue;
            const std::size_t distance = BulgarianDistance(found, key, 2);
            if (distance <= 2) near.push_back({distance, found});
        }
        if (length == firstLetter) break;
    }
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.key < b.key;
    });
    std::vector<std::string> keys;
    for (const Near& n : near) {
        if (keys.size() == limit) break;
        keys.push_back(n.key);
    }
    return keys;
}
