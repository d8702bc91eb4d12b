// SPDX-License-Identifier: GPL-3.0-or-later
// What ties the word index and the forms file to the dictionary they were made from: a 128-bit
// hash of the index and text files' bytes. The converter writes it into both companions; the
// reader computes it from the pair it opened and uses a companion only when the two agree, so
// a companion left over from an earlier conversion (or one cut short) is never read as this
// dictionary's.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>

struct PairIdentity {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    bool operator==(const PairIdentity& other) const {
        return high == other.high && low == other.low;
    }
    bool operator!=(const PairIdentity& other) const { return !(*this == other); }

    // 16 bytes, little-endian, as the word index stores it.
    std::string Bytes() const;
    static PairIdentity FromBytes(const unsigned char* sixteen);
    // 32 lower-case hexadecimal digits, as the forms file states it.
    std::string Hex() const;
    // False unless text is exactly 32 hexadecimal digits.
    static bool FromHex(const std::string& text, PairIdentity& out);
};

// The identity of a pair held in memory, as the converter has it.
PairIdentity IdentityOfPair(const std::string& index, const std::string& text);
// The identity of a pair on disk, read through once with a small buffer; false when either file
// cannot be read whole.
bool IdentityOfFiles(const wxString& indexPath, const wxString& textPath, PairIdentity& out);
