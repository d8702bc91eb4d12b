// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_check.h"

#include <cstdint>

namespace {

// Checks the bytes of a .mo file in place and reports the first problem found. CatalogueProblem
// tests size and magic number, takes the byte order from the magic, then reads the header through
// a Reader and passes both string tables to TableProblem. Reader checks no bounds, so a range must
// be proved to lie inside the file before At reads from it.
constexpr std::uint32_t kMagic = 0x950412de;
// What a little-endian read of the magic gives when the file was written big-endian.
constexpr std::uint32_t kSwappedMagic = 0xde120495;
// Seven 32-bit fields, the last one read at offset 24.
constexpr std::size_t kHeaderBytes = 28;

class Reader {
  public:
    Reader(const char* data, bool swapped) : m_data(data), m_swapped(swapped) {}
    // Puts the number together byte by byte, so neither the host's byte order nor an unaligned
    // offset matters. The caller must know that offset + 4 is within the data.
    std::uint32_t At(std::uint64_t offset) const {
        const auto* p = reinterpret_cast<const unsigned char*>(m_data + offset);
        const std::uint32_t little =
            p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
        const std::uint32_t big = p[3] | (p[2] << 8) | (p[1] << 16) | (std::uint32_t(p[0]) << 24);
        return m_swapped ? big : little;
    }

  private:
    const char* m_data;
    bool m_swapped;
};

// Checks a table of `count` (length, offset) pairs at `table`.
std::string TableProblem(const Reader& read, const char* data, std::uint64_t size,
                         std::uint64_t count, std::uint64_t table, const char* name) {
    // The operands come from 32-bit fields but are held in 64 bits, so the sum cannot wrap round
    // and slip under size.
    if (table + count * 8 > size) return std::string("the table of ") + name + " runs past the end";
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t length = read.At(table + i * 8);
        const std::uint64_t offset = read.At(table + i * 8 + 4);
        // The 1 is for the NUL: length 5 at offset 100 needs a size of at least 106, as byte 105
        // is read next.
        if (offset + length + 1 > size)
            return std::string("a string of the ") + name + " lies past the end";
        if (data[offset + length] != '\0')
            return std::string("a string of the ") + name + " is not terminated";
    }
    return std::string();
}

}  // namespace

std::string CatalogueProblem(const char* data, std::size_t size) {
    if (size > kMaxCatalogueBytes) return "too large";
    // Must come before the first At, which reads four bytes.
    if (size < kHeaderBytes) return "shorter than its header";
    const std::uint32_t magic = Reader(data, false).At(0);
    if (magic != kMagic && magic != kSwappedMagic) return "not a catalogue (wrong magic number)";
    const Reader read(data, magic == kSwappedMagic);
    // Only the upper half, the major revision, has to be 0; a minor revision of 1 passes.
    if (read.At(4) >> 16 != 0) return "an unknown revision";
    const std::uint64_t count = read.At(8);
    const std::uint64_t originals = read.At(12);
    const std::uint64_t translations = read.At(16);
    const std::uint64_t hashSize = read.At(20);
    const std::uint64_t hashTable = read.At(24);
    std::string problem = TableProblem(read, data, size, count, originals, "originals");
    if (problem.empty())
        problem = TableProblem(read, data, size, count, translations, "translations");
    if (problem.empty() && hashSize > 0 && hashTable + hashSize * 4 > size)
        problem = "the hash table runs past the end";
    return problem;
}
