// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapped_dictionary.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dictionary/letters.h"
#include "mkdict/cp1251_encoder.h"

MappedFile::MappedFile(const char* path) {
    fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) != 0) return;
    size = static_cast<std::size_t>(st.st_size);
    // mmap refuses a zero length, so an empty file keeps a null data pointer and its open
    // descriptor, which IsOk() accepts.
    if (size == 0) return;
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (p != MAP_FAILED) data = static_cast<const unsigned char*>(p);
}

MappedFile::~MappedFile() {
    if (data != nullptr) ::munmap(const_cast<unsigned char*>(data), size);
    if (fd >= 0) ::close(fd);
}

namespace {

// Drops the last six characters, the length of ".index", so "en_bg.index" gives "en_bg.txt".
wxString TextPath(const wxString& indexPath) {
    return indexPath.Left(indexPath.length() - 6) + ".txt";
}

}  // namespace

MappedDictionary::MappedDictionary(const wxString& indexPath)
    : index(indexPath.fn_str()), text(TextPath(indexPath).fn_str()) {
    for (int b = 0; b < 256; ++b) table[b] = Cp1251Encoder::Decode(static_cast<unsigned char>(b));
    if (IsOpen()) count = static_cast<std::uint32_t>(index.Size() / 4);
}

// The result refers to one shared buffer that the next call overwrites; a slot past the end gives
// an empty string.
const wxString& MappedDictionary::ReadHeadword(std::uint32_t slot) {
    headword.clear();
    if (slot >= count) return headword;
    const unsigned char* b = index.Data() + std::size_t{slot} * 4;
    // Offsets are little-endian: bytes 10 02 00 00 (hex) give 528. The top byte is widened first
    // so that its shift cannot reach an int's sign bit.
    std::size_t at = b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t{b[3]} << 24;
    const unsigned char* t = text.Data();
    const std::size_t end = text.Size();
    while (at < end && (t[at] == '\r' || t[at] == '\n')) ++at;
    std::size_t stop = at;
    while (stop < end && t[stop] != '\r' && t[stop] != '\n') ++stop;
    for (std::size_t i = at; i < stop; ++i) headword += table[t[i]];
    return headword;
}

bool MappedDictionary::Find(const wxString& word) {
    std::uint32_t lo = 0, hi = count, mid = count / 2;
    // Probes stay strictly between lo and hi. With 8 slots and a word sorting first, mid goes 4,
    // 2, 1, so slot 0 is compared only after the loop.
    while (hi - lo > 1) {
        const int r = CompareHeadwords(word, ReadHeadword(mid));
        if (r == 0) return true;
        if (r < 0) {
            hi = mid;
        } else {
            lo = mid;
        }
        mid = lo + (hi - lo) / 2;
    }
    return CompareHeadwords(ReadHeadword(lo), word) == 0 ||
           CompareHeadwords(ReadHeadword(hi), word) == 0;
}
