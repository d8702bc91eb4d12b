// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_index.h"

#include <algorithm>
#include <cstring>

#include "word_key.h"

constexpr char WordIndexLayout::kMagic[8];

namespace {

std::uint32_t Get32(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint64_t Get64(const unsigned char* b) {
    return static_cast<std::uint64_t>(Get32(b)) | static_cast<std::uint64_t>(Get32(b + 4)) << 32;
}

constexpr std::uint32_t kKeyRecordHead = 9;  // slot, frequency, length

}  // namespace

std::uint32_t RecordTag(std::uint32_t variantHash, const std::string& key) {
    std::uint32_t classes = 0;
    for (unsigned char c : key) classes |= 1u << (c % 12);
    const std::uint32_t length = key.size() < 15 ? static_cast<std::uint32_t>(key.size()) : 15;
    return (variantHash & 0xFFFF0000u) | length << 12 | classes;
}

bool TagsMayBeClose(std::uint32_t recordTag, std::uint32_t keyTag) {
    if ((recordTag >> 16) != (keyTag >> 16)) return false;
    const int a = static_cast<int>((recordTag >> 12) & 0xF),
              b = static_cast<int>((keyTag >> 12) & 0xF);
    if (a - b > 2 || b - a > 2) return false;
    return __builtin_popcount((recordTag ^ keyTag) & 0xFFF) <= 4;
}

wxString WordIndex::PathFor(const wxString& indexPath) {
    const size_t keep = indexPath.length() > 6 ? indexPath.length() - 6 : 0;
    return indexPath.Left(keep) + ".words";
}

bool WordIndex::Read32(BufferedFile& file, std::uint64_t at, std::uint32_t& value) {
    unsigned char b[4];
    if (file.ReadAt(at, reinterpret_cast<char*>(b), 4) != 4) return false;
    value = Get32(b);
    return true;
}

bool WordIndex::Open(const wxString& path, std::uint32_t entries, const PairIdentity& pair,
                     wxString& error) {
    m_isOpen = false;
    auto t = std::make_unique<BufferedFile>(256);
    auto k = std::make_unique<BufferedFile>(1024);
    if (!t->Open(path) || !k->Open(path)) {
        error = "cannot read " + path;
        return false;
    }
    unsigned char h[WordIndexLayout::kHeaderSize];
    const bool magic = t->ReadAt(0, reinterpret_cast<char*>(h), 12) == 12 &&
                       std::memcmp(h, WordIndexLayout::kMagic, 8) == 0;
    if (magic && Get32(h + 8) < WordIndexLayout::kVersion) {
        error = path + " was made by an older orvik-mkdict; convert the dictionary again";
        return false;
    }
    if (!magic || Get32(h + 8) != WordIndexLayout::kVersion ||
        t->ReadAt(0, reinterpret_cast<char*>(h), sizeof h) != sizeof h) {
        error = path + " is not a word index of this version";
        return false;
    }
    const std::uint32_t slots = Get32(h + 12);
    const std::uint32_t buckets = Get32(h + 16);
    const std::uint64_t records = Get64(h + 24);
    const std::uint64_t keyBytes = Get64(h + 32);
    const std::uint64_t size = t->Size();
    const std::uint64_t recordsStart =
        WordIndexLayout::kHeaderSize + (std::uint64_t{buckets} + 1) * 4;
    const std::uint64_t keysStart = recordsStart + records * 8;
    if (buckets == 0 || (buckets & (buckets - 1)) != 0 || keysStart + keyBytes != size) {
        error = path + " is damaged (its sections do not add up to its size)";
        return false;
    }
    if (slots != entries) {
        error = wxString::Format("%s was made for a dictionary of %u entries, not %u", path, slots,
                                 entries);
        return false;
    }
    // Same size is not the same dictionary: a conversion cut short leaves the previous one's.
    if (PairIdentity::FromBytes(h + WordIndexLayout::kIdentityAt) != pair) {
        error = path + " was made for another version of the dictionary";
        return false;
    }
    m_bucketCount = buckets;
    m_bucketsAt = WordIndexLayout::kHeaderSize;
    m_recordsAt = recordsStart;
    m_recordCount = records;
    m_keysAt = keysStart;
    m_keysSize = keyBytes;
    m_entryCount = entries;
    m_table = std::move(t);
    m_keys = std::move(k);
    m_isOpen = true;
    return true;
}

void WordIndex::RecordsFor(const std::string& variant, std::uint32_t keyTag, bool closeOnly,
                           std::vector<std::uint32_t>& offsets) {
    const std::uint32_t hash = KeyHash(variant);
    const std::uint32_t tag = (hash & 0xFFFF0000u) | (keyTag & 0xFFFF);
    const std::uint32_t bucket = hash & (m_bucketCount - 1);
    unsigned char b[8];
    if (m_table->ReadAt(m_bucketsAt + std::uint64_t{bucket} * 4, reinterpret_cast<char*>(b), 8) !=
        8)
        return;
    const std::uint64_t first = Get32(b), last = Get32(b + 4);
    // A damaged table may point anywhere: only records inside the file are read.
    if (first >= last || last > m_recordCount) return;
    for (std::uint64_t r = first; r < last; ++r) {
        // A record may straddle the end of the buffer: ReadAt joins the two reads.
        unsigned char u[8];
        if (m_table->ReadAt(m_recordsAt + r * 8, reinterpret_cast<char*>(u), 8) != 8) return;
        const std::uint32_t recordTag = Get32(u);
        if (closeOnly ? TagsMayBeClose(recordTag, tag) : recordTag == tag)
            offsets.push_back(Get32(u + 4));
    }
}

bool WordIndex::ReadKeyRecord(std::uint32_t offset, KeyRecord& record) {
    if (std::uint64_t{offset} + kKeyRecordHead > m_keysSize) return false;
    unsigned char b[kKeyRecordHead + 255];
    const std::size_t got = m_keys->ReadAt(m_keysAt + offset, reinterpret_cast<char*>(b), sizeof b);
    if (got < kKeyRecordHead || got < kKeyRecordHead + b[8]) return false;
    const std::uint32_t slot = Get32(b);
    if (slot >= m_entryCount) return false;
    record.slot = static_cast<std::int32_t>(slot);
    record.frequency = Get32(b + 4);
    record.key.assign(reinterpret_cast<const char*>(b + kKeyRecordHead), b[8]);
    return true;
}

std::vector<IndexedWord> WordIndex::WithinTwoEdits(const std::string& key) {
    std::vector<IndexedWord> found;
    if (!m_isOpen || key.empty()) return found;
    std::vector<std::uint32_t> offsets;
    const std::uint32_t keyTag = RecordTag(0, key);
    for (const std::string& v :
         DropVariants(key, WordIndexLayout::kPrefixLength, WordIndexLayout::kMaxDrops))
        RecordsFor(v, keyTag, true, offsets);
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    KeyRecord record;
    for (std::uint32_t offset : offsets) {
        if (!ReadKeyRecord(offset, record)) continue;
        const int d = DamerauDistance(key, record.key, WordIndexLayout::kMaxDrops);
        if (d <= WordIndexLayout::kMaxDrops) found.push_back({record.slot, d, record.frequency});
    }
    std::sort(found.begin(), found.end(),
              [](const IndexedWord& a, const IndexedWord& b) { return a.slot < b.slot; });
    return found;
}

std::vector<std::int32_t> WordIndex::SlotsOf(const std::string& key) {
    std::vector<std::int32_t> slots;
    if (!m_isOpen || key.empty()) return slots;
    std::vector<std::uint32_t> offsets;
    // The same key has the same length and letters: the tags must match exactly.
    const std::uint32_t keyTag = RecordTag(0, key);
    RecordsFor(key.substr(0, WordIndexLayout::kPrefixLength), keyTag, false, offsets);
    KeyRecord record;
    for (std::uint32_t offset : offsets) {
        if (ReadKeyRecord(offset, record) && record.key == key) slots.push_back(record.slot);
    }
    std::sort(slots.begin(), slots.end());
    return slots;
}

std::uint32_t WordIndex::FrequencyOf(std::int32_t slot, const std::string& key) {
    if (!m_isOpen || key.empty()) return 0;
    std::vector<std::uint32_t> offsets;
    RecordsFor(key.substr(0, WordIndexLayout::kPrefixLength), RecordTag(0, key), false, offsets);
    KeyRecord record;
    for (std::uint32_t offset : offsets) {
        if (ReadKeyRecord(offset, record) && record.slot == slot) return record.frequency;
    }
    return 0;
}
