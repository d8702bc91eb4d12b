// SPDX-License-Identifier: GPL-3.0-or-later
// What the binary companions of a dictionary (the word index and the reverse index) have in
// common: a 64-byte header that starts with the kind's magic and version
// and holds at 48 the identity of the index and text pair the file was made from (see
// pair_identity.h), and two small buffers on the one file, one for the tables a lookup probes
// and one for the records they point to, so that neither read evicts the other.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "buffered_file.h"
#include "pair_identity.h"

constexpr std::uint32_t kCompanionHeaderSize = 64;
constexpr std::uint32_t kCompanionIdentityAt = 48;

// One kind of companion file: how its files start, and the reasons given when one is refused,
// each with %s where the path goes.
struct CompanionFormat {
    const char* magic;  // eight bytes
    std::uint32_t version;
    const char* unreadable;
    // A file of this kind made by an earlier converter.
    const char* older;
    // Not of this kind, or of a version the program does not know.
    const char* notThisVersion;
    const char* otherPair;
};

class CompanionReader {
  public:
    // Opens path, with buffers of the sizes given, and checks its header against the format;
    // false with the reason in error when it cannot be read or is not of the format's version.
    bool Open(const wxString& path, const CompanionFormat& format, std::size_t tableBuffer,
              std::size_t recordBuffer, wxString& error);
    // Whether the header names the pair; false with the format's reason in error when not.
    bool MadeFrom(const PairIdentity& pair, wxString& error) const;

    std::uint32_t Header32(std::size_t at) const { return LittleEndian32(m_header + at); }
    std::uint64_t Header64(std::size_t at) const { return LittleEndian64(m_header + at); }
    std::uint64_t Size() const { return m_table->Size(); }
    BufferedFile& Table() { return *m_table; }
    BufferedFile& Records() { return *m_records; }

  private:
    wxString m_path;
    const char* m_otherPair = "";
    unsigned char m_header[kCompanionHeaderSize] = {};
    std::unique_ptr<BufferedFile> m_table;
    std::unique_ptr<BufferedFile> m_records;
};
