// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion_reader.h"

#include <cstring>

bool CompanionReader::Open(const wxString& path, const CompanionFormat& format,
                           std::size_t tableBuffer, std::size_t recordBuffer, wxString& error) {
    auto table = std::make_unique<BufferedFile>(tableBuffer);
    auto records = std::make_unique<BufferedFile>(recordBuffer);
    if (!table->Open(path) || !records->Open(path)) {
        error = wxString::Format(format.unreadable, path);
        return false;
    }
    // The version is read before the rest of the header: an older file may be shorter.
    unsigned char* h = m_header;
    const bool magic = table->ReadAt(0, reinterpret_cast<char*>(h), 12) == 12 &&
                       std::memcmp(h, format.magic, 8) == 0;
    if (magic && LittleEndian32(h + 8) < format.version) {
        error = wxString::Format(format.older, path);
        return false;
    }
    if (!magic || LittleEndian32(h + 8) != format.version ||
        table->ReadAt(0, reinterpret_cast<char*>(h), kCompanionHeaderSize) !=
            kCompanionHeaderSize) {
        error = wxString::Format(format.notThisVersion, path);
        return false;
    }
    m_path = path;
    m_otherPair = format.otherPair;
    m_table = std::move(table);
    m_records = std::move(records);
    return true;
}

bool CompanionReader::MadeFrom(const PairIdentity& pair, wxString& error) const {
    // Same size is not the same dictionary: a conversion cut short leaves the previous one's.
    if (PairIdentity::FromBytes(m_header + kCompanionIdentityAt) == pair) return true;
    error = wxString::Format(m_otherPair, m_path);
    return false;
}
