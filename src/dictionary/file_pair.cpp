// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_pair.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <cstdint>

#include "buffered_file.h"
#include "dictionary.h"

namespace {

// Offsets compared with line starts, spread evenly across the index.
constexpr std::uint64_t kSampledOffsets = 64;

// Reads entry number slot, four little-endian bytes; on a short read it returns false and leaves
// offset unchanged.
bool ReadOffset(BufferedFile& index, std::uint64_t slot, std::uint64_t& offset) {
    unsigned char b[4];
    if (index.ReadAt(slot * 4, reinterpret_cast<char*>(b), 4) != 4) return false;
    offset = LittleEndian32(b);
    return true;
}

}  // namespace

wxString PathBesideIndex(const wxString& indexPath, const char* extension) {
    const wxString base =
        indexPath.EndsWith(".index") ? indexPath.Left(indexPath.length() - 6) : indexPath;
    return base + extension;
}

wxString PreviousTextPathForIndex(const wxString& indexPath) {
    return TextPathForIndex(indexPath) + ".prev";
}

bool IndexFitsText(const wxString& indexPath, const wxString& textPath) {
    wxLogNull quiet;
    BufferedFile index(64), text(64);
    if (!index.Open(indexPath) || !text.Open(textPath)) return false;
    const std::uint64_t count = index.Size() / 4;
    // An empty index must be refused here, since count - 1 below would wrap around.
    if (count == 0 || index.Size() % 4 != 0) return false;
    std::uint64_t offset = 0;
    if (!ReadOffset(index, count - 1, offset) || offset != text.Size()) return false;
    if (!ReadOffset(index, 0, offset) || offset != 0) return false;
    // Keeps the samples to 64 at most: 1000 entries give a step of 16 and slots 1, 17, up to 993,
    // while fewer than 64 entries are all checked.
    const std::uint64_t step = count / kSampledOffsets + 1;
    for (std::uint64_t slot = 1; slot + 1 < count; slot += step) {
        char before = 0;
        // Zero is rejected before offset - 1 is computed, which would wrap; the byte before a line
        // start must be a line end.
        if (!ReadOffset(index, slot, offset) || offset == 0 || offset >= text.Size() ||
            text.ReadAt(offset - 1, &before, 1) != 1 || (before != '\n' && before != '\r'))
            return false;
    }
    return true;
}

wxString TextPathToOpen(const wxString& indexPath) {
    const wxString textPath = TextPathForIndex(indexPath);
    const wxString previous = PreviousTextPathForIndex(indexPath);
    // Without a kept previous text there is no choice to make, so the index is not checked. If
    // neither text fits, the usual path is returned.
    if (!wxFileExists(previous) || IndexFitsText(indexPath, textPath)) return textPath;
    return IndexFitsText(indexPath, previous) ? previous : textPath;
}
