// SPDX-License-Identifier: GPL-3.0-or-later
// The reverse index beside a dictionary (".reverse" in place of ".index"), written by
// orvik-mkdict from the Bulgarian senses of the English–Bulgarian pair: each Bulgarian word or
// phrase (its BulgarianKey) → the entries whose senses hold it, the more common English word
// first. Read at explicit offsets through small buffers, never loaded: a lookup is a binary
// search of a few dozen reads.
//
// Layout (little-endian): a 64-byte header (magic, version, record count, and at 48 the
// identity of the index and text pair it was made from, see companion_reader.h), the record
// offsets (count + 1 32-bit offsets from the start of the records, the last one their end), then
// the records in byte order of key, each the key's bytes, a NUL, the entry's 32-bit slot and the
// 8-bit number of the sense (from 0) that holds the key.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "companion_reader.h"
#include "pair_identity.h"

struct ReverseIndexLayout {
    static constexpr char kMagic[8] = {'O', 'R', 'V', 'R', 'E', 'V', 'I', 'X'};
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::uint32_t kHeaderSize = kCompanionHeaderSize;
    static constexpr std::uint32_t kIdentityAt = kCompanionIdentityAt;
};

struct ReverseHit {
    std::int32_t slot;
    std::uint8_t sense;
};

class ReverseIndex {
  public:
    static wxString PathFor(const wxString& indexPath);

    // Opens and checks the file against the pair of entryCount entries whose identity is given;
    // false with the reason in error when it is missing, damaged or made for another pair.
    bool Open(const wxString& path, std::uint32_t entryCount, const PairIdentity& pair,
              wxString& error);
    bool IsOpen() const { return m_isOpen; }
    std::uint32_t RecordCount() const { return m_count; }

    // The entries whose senses hold exactly this key, most common English word first; at most
    // limit of them.
    std::vector<ReverseHit> Find(const std::string& key, std::size_t limit);
    // Find for the key, else for the first of its base forms (BulgarianBaseCandidates) that the
    // index has; foundKey is the key answered (empty when none was).
    std::vector<ReverseHit> FindWithForms(const std::string& key, std::size_t limit,
                                          std::string& foundKey);
    // Keys within two edits of key that share its first letter, nearest first, then in byte
    // order; at most limit of them.
    std::vector<std::string> Similar(const std::string& key, std::size_t limit);
    // The key of a record (0 ≤ record < RecordCount()); false when it cannot be read.
    bool KeyAt(std::uint32_t record, std::string& key) { return ReadRecord(record, key, nullptr); }

  private:
    // The first record whose key is not less than key (m_count when there is none).
    std::uint32_t LowerBound(const std::string& key);
    bool ReadRecord(std::uint32_t record, std::string& key, ReverseHit* hit);

    bool m_isOpen = false;
    std::uint32_t m_count = 0;
    std::uint32_t m_entryCount = 0;
    std::uint64_t m_recordsAt = 0;
    // The table buffer reads the record offsets, the record buffer the records.
    CompanionReader m_file;
};
