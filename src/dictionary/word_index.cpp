// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_index.h"

#include <algorithm>

#include "file_pair.h"
#include "word_key.h"

// Answers, straight from the file, which headwords have a given key or lie within two edits of it.
// Open has to succeed first: it checks the header and sets the section offsets that later reads
// start from. A query turns its key into a tag and one or more variant strings; RecordsFor hashes
// a variant to a bucket and gathers the key record offsets whose tags pass, and ReadKeyRecord
// loads those records. Hashes and tags only narrow the choice, so the callers still compare the
// key or slot that was read.
constexpr char WordIndexLayout::kMagic[8];

namespace {

constexpr std::uint32_t kKeyRecordHead = 9;  // slot, frequency, length

const CompanionFormat kWordIndexFormat{
    WordIndexLayout::kMagic,
    WordIndexLayout::kVersion,
    "cannot read %s",
    "%s was made by an older orvik-mkdict; convert the dictionary again",
    "%s is not a word index of this version",
    "%s was made for another version of the dictionary"};

}  // namespace

// For "cat" the letters fall in classes 3, 1 and 8, giving 0x10A, and the length 3 sits above
// them: RecordTag(0, "cat") is 0x310A. Capping the length at 15 keeps it out of the hash bits.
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
    // Capping can only bring two lengths nearer, so long keys may pass needlessly but a close pair
    // is not lost here.
    if (a - b > 2 || b - a > 2) return false;
    // One changed letter can remove a class and add another: "cat" and "cut" differ in two bits,
    // so two edits reach four at most.
    return __builtin_popcount((recordTag ^ keyTag) & 0xFFF) <= 4;
}

wxString WordIndex::PathFor(const wxString& indexPath) {
    return PathBesideIndex(indexPath, ".words");
}

bool WordIndex::Open(const wxString& path, std::uint32_t entries, const PairIdentity& pair,
                     wxString& error) {
    // Cleared first, so a failed reopening leaves the index closed; the members are replaced only
    // after the last check.
    m_isOpen = false;
    CompanionReader file;
    if (!file.Open(path, kWordIndexFormat, 256, 1024, error)) return false;
    const std::uint32_t slots = file.Header32(12);
    const std::uint32_t buckets = file.Header32(16);
    const std::uint64_t records = file.Header64(24);
    const std::uint64_t keyBytes = file.Header64(32);
    // The extra bucket number marks where the last bucket ends. Widening before adding 1 keeps the
    // largest bucket count from wrapping to 0.
    const std::uint64_t recordsStart =
        WordIndexLayout::kHeaderSize + (std::uint64_t{buckets} + 1) * 4;
    const std::uint64_t keysStart = recordsStart + records * 8;
    // RecordsFor picks a bucket by masking with the count less one, which reaches every bucket
    // only for a power of two.
    if (buckets == 0 || (buckets & (buckets - 1)) != 0 || keysStart + keyBytes != file.Size()) {
        error = path + " is damaged (its sections do not add up to its size)";
        return false;
    }
    if (slots != entries) {
        error = wxString::Format("%s was made for a dictionary of %u entries, not %u", path, slots,
                                 entries);
        return false;
    }
    if (!file.MadeFrom(pair, error)) return false;
    m_bucketCount = buckets;
    m_bucketsAt = WordIndexLayout::kHeaderSize;
    m_recordsAt = recordsStart;
    m_recordCount = records;
    m_keysAt = keysStart;
    m_keysSize = keyBytes;
    m_entryCount = entries;
    m_file = std::move(file);
    m_isOpen = true;
    return true;
}

void WordIndex::RecordsFor(const std::string& variant, std::uint32_t keyTag, bool closeOnly,
                           std::vector<std::uint32_t>& offsets) {
    const std::uint32_t hash = KeyHash(variant);
    // Callers pass a tag made with hash 0; the variant's own high bits are put in here, since each
    // variant hashes differently.
    const std::uint32_t tag = (hash & 0xFFFF0000u) | (keyTag & 0xFFFF);
    const std::uint32_t bucket = hash & (m_bucketCount - 1);
    unsigned char b[8];
    // Two neighbouring bucket numbers come in one read: where this bucket starts and where the
    // next one does.
    if (m_file.Table().ReadAt(m_bucketsAt + std::uint64_t{bucket} * 4, reinterpret_cast<char*>(b),
                              8) != 8)
        return;
    const std::uint64_t first = LittleEndian32(b), last = LittleEndian32(b + 4);
    // A damaged table may point anywhere: only records inside the file are read.
    if (first >= last || last > m_recordCount) return;
    for (std::uint64_t r = first; r < last; ++r) {
        // A record may straddle the end of the buffer: ReadAt joins the two reads.
        unsigned char u[8];
        if (m_file.Table().ReadAt(m_recordsAt + r * 8, reinterpret_cast<char*>(u), 8) != 8) return;
        const std::uint32_t recordTag = LittleEndian32(u);
        if (closeOnly ? TagsMayBeClose(recordTag, tag) : recordTag == tag)
            offsets.push_back(LittleEndian32(u + 4));
    }
}

bool WordIndex::ReadKeyRecord(std::uint32_t offset, KeyRecord& record) {
    if (std::uint64_t{offset} + kKeyRecordHead > m_keysSize) return false;
    unsigned char b[kKeyRecordHead + 255];
    const std::size_t got =
        m_file.Records().ReadAt(m_keysAt + offset, reinterpret_cast<char*>(b), sizeof b);
    // The read asks for the longest possible record, so a short count is normal near the end of
    // the file. The head is checked first because b[8], the key length, is valid only then.
    if (got < kKeyRecordHead || got < kKeyRecordHead + b[8]) return false;
    const std::uint32_t slot = LittleEndian32(b);
    if (slot >= m_entryCount) return false;
    record.slot = static_cast<std::int32_t>(slot);
    record.frequency = LittleEndian32(b + 4);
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
    // Several variants can lead to the same key record; sorting lets unique drop the repeats and
    // puts the reads in file order.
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
    // An exact key needs only its undropped prefix. Longer keys can share those seven letters,
    // hence the full comparison below.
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
        // The key only leads to the bucket; the slot decides, as several headwords may share a
        // key.
        if (ReadKeyRecord(offset, record) && record.slot == slot) return record.frequency;
    }
    return 0;
}
