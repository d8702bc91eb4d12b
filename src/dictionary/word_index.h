// SPDX-License-Identifier: GPL-3.0-or-later
// The word index beside a dictionary (".words" in place of ".index"), written by orvik-mkdict:
// every headword's key, how often the word occurs in the dictionary's own English glosses, and
// a hash table from the strings made by dropping up to two letters from each key's first
// letters to the keys they came from. It answers "which headwords are within two edits" and
// "which headwords have exactly this key" with a few dozen small reads, without holding the
// table in memory.
//
// Layout (little-endian): a 64-byte header (magic, version, entry count, bucket count, record
// count, key bytes, and at 48 the identity of the index and text pair it was made from, see
// companion_reader.h), then the buckets (bucketCount + 1 record numbers,
// each bucket's records run to the next bucket's first), the records (a 32-bit tag: the high 16
// bits of the variant's hash and the key's signature, see RecordTag; 32-bit offset of a key
// record), and the key records (32-bit slot, 32-bit frequency, 8-bit length, the key's bytes).
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "companion_reader.h"
#include "pair_identity.h"

struct WordIndexLayout {
    static constexpr char kMagic[8] = {'O', 'R', 'V', 'W', 'O', 'R', 'D', 'S'};
    // Version 2 had no pair identity: such a file is refused like one of another dictionary.
    static constexpr std::uint32_t kVersion = 3;
    static constexpr std::uint32_t kHeaderSize = kCompanionHeaderSize;
    static constexpr std::uint32_t kIdentityAt = kCompanionIdentityAt;
    static constexpr std::uint32_t kPrefixLength = 7;
    static constexpr int kMaxDrops = 2;
};

// A record's tag: the variant hash's high 16 bits (the low ones chose the bucket), the key's
// length (15 for longer) in 4 bits and which of 12 letter classes it uses in 12 bits. Keys
// within two edits differ by at most 2 in length and in at most 4 classes, so most keys that
// merely share a variant are set aside without reading them.
std::uint32_t RecordTag(std::uint32_t variantHash, const std::string& key);
// Whether a record's tag may belong to a key within two edits of the key whose tag is given.
bool TagsMayBeClose(std::uint32_t recordTag, std::uint32_t keyTag);

struct IndexedWord {
    std::int32_t slot;
    std::int32_t distance;
    std::uint32_t frequency;
};

class WordIndex {
  public:
    // The index file beside a dictionary index: ".index" replaced by ".words".
    static wxString PathFor(const wxString& indexPath);

    // Opens and checks the file against the dictionary pair of entryCount entries whose
    // identity is given; false with the reason in error when it is missing, damaged or made for
    // another pair (an earlier conversion's, or by an older converter).
    bool Open(const wxString& path, std::uint32_t entryCount, const PairIdentity& pair,
              wxString& error);
    bool IsOpen() const { return m_isOpen; }

    // Every headword whose key is within two edits of key (swaps of neighbours count one), in
    // slot order.
    std::vector<IndexedWord> WithinTwoEdits(const std::string& key);
    // The slots whose headword has exactly this key, in slot order.
    std::vector<std::int32_t> SlotsOf(const std::string& key);
    // How often the headword at slot occurs in the glosses (0 when unknown).
    std::uint32_t FrequencyOf(std::int32_t slot, const std::string& key);

  private:
    struct KeyRecord {
        std::int32_t slot;
        std::uint32_t frequency;
        std::string key;
    };
    // The key records that a variant string points to (hash matches only).
    // The key records that a variant string points to whose tags pass the filter (all with the
    // variant's hash when closeOnly is false).
    void RecordsFor(const std::string& variant, std::uint32_t keyTag, bool closeOnly,
                    std::vector<std::uint32_t>& offsets);
    bool ReadKeyRecord(std::uint32_t offset, KeyRecord& record);

    bool m_isOpen = false;
    std::uint32_t m_bucketCount = 0;
    std::uint64_t m_bucketsAt = 0, m_recordsAt = 0, m_recordCount = 0, m_keysAt = 0, m_keysSize = 0;
    std::uint32_t m_entryCount = 0;
    // The table buffer reads the buckets and records, the record buffer the key records.
    CompanionReader m_file;
};
