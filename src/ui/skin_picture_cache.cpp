// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin_picture_cache.h"

#include <sys/stat.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <xxhash.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "orv_frame.h"
#include "storage/atomic_file.h"

namespace {

// The layout: the magic, the source file's key (size, modification time, path), the picture's
// size and whether it has an alpha plane, the outline's rectangles, the RGB bytes, the alpha
// bytes, and a hash of everything before it. Numbers are little-endian.
const char kMagic[8] = {'O', 'R', 'V', 'S', 'K', 'I', 'N', '1'};
// A picture larger than this is not a skin's background: the entry is not believed.
constexpr std::uint64_t kMaxPixels = 16u * 1024u * 1024u;

// Two keys agree when size, time and path all match; the nanoseconds can tell apart two writes
// within the same second.
struct SourceKey {
    std::uint64_t size = 0;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    std::string path;
};

// Fails for a missing file and for anything but a regular one, leaving key as it was. stat gets
// the name in the file system's encoding, while the key keeps it as UTF-8.
bool KeyOf(const wxString& path, SourceKey& key) {
    struct stat st;
    const std::string name(path.fn_str());
    if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    key.size = static_cast<std::uint64_t>(st.st_size);
    key.seconds = st.st_mtim.tv_sec;
    key.nanoseconds = st.st_mtim.tv_nsec;
    key.path = path.utf8_string();
    return true;
}

// Appends the lowest byte first, so Put(out, 0x0102, 4) adds 02 01 00 00; higher bytes that do not
// fit the given count are dropped.
void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Keeps a reference, so the string must outlive the reader. m_at never passes the end, so the
// subtractions below cannot wrap.
class Reader {
  public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    bool Get(std::uint64_t& value, int bytes) {
        if (m_bytes.size() - m_at < static_cast<size_t>(bytes)) return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_at + i]))
                     << (8 * i);
        m_at += static_cast<size_t>(bytes);
        return true;
    }
    // The pointer leads into the string itself, with no copy made; when too little is left it is
    // null and the position stays.
    const char* Take(size_t n) {
        if (m_bytes.size() - m_at < n) return nullptr;
        const char* at = m_bytes.data() + m_at;
        m_at += n;
        return at;
    }
    size_t Left() const { return m_bytes.size() - m_at; }

  private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

// Comes to 36 bytes and then the path. Encode and Decode both build it here, so an entry's start
// can be compared as a whole without parsing it.
std::string KeyBytes(const SourceKey& key) {
    std::string out(kMagic, sizeof kMagic);
    Put(out, key.size, 8);
    Put(out, static_cast<std::uint64_t>(key.seconds), 8);
    Put(out, static_cast<std::uint64_t>(key.nanoseconds), 8);
    Put(out, key.path.size(), 4);
    out += key.path;
    return out;
}

std::string Encode(const SourceKey& key, const wxImage& picture, const wxRegion& shape) {
    const std::uint64_t width = static_cast<std::uint64_t>(picture.GetWidth());
    const std::uint64_t height = static_cast<std::uint64_t>(picture.GetHeight());
    std::vector<wxRect> rects;
    // Gathered first, because the count is written ahead of the rectangles.
    for (wxRegionIterator it(shape); it; ++it) rects.push_back(it.GetRect());
    std::string out = KeyBytes(key);
    Put(out, width, 4);
    Put(out, height, 4);
    Put(out, picture.HasAlpha() ? 1 : 0, 1);
    Put(out, rects.size(), 4);
    for (const wxRect& r : rects) {
        // Each value goes through 32 bits, so -1 is stored as FFFFFFFF and the cast in Decode
        // brings the sign back.
        for (int v : {r.x, r.y, r.width, r.height})
            Put(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)), 4);
    }
    out.append(reinterpret_cast<const char*>(picture.GetData()), width * height * 3);
    if (picture.HasAlpha())
        out.append(reinterpret_cast<const char*>(picture.GetAlpha()), width * height);
    Put(out, XXH3_64bits(out.data(), out.size()), 8);
    return out;
}

// False for an entry of another file, or one cut short or changed since it was written.
bool Decode(const std::string& bytes, const SourceKey& key, SkinPicture& out) {
    // Without this the subtractions of 8 below would wrap for a shorter entry.
    if (bytes.size() < 8) return false;
    std::uint64_t stored = 0;
    Reader tail(bytes);
    tail.Take(bytes.size() - 8);
    if (!tail.Get(stored, 8) || stored != XXH3_64bits(bytes.data(), bytes.size() - 8)) return false;
    // The hash shows that the entry is whole, not that it was made from this file. A match here
    // also proves the prefix is present, so skipping it below cannot fail.
    const std::string expectedKey = KeyBytes(key);
    if (bytes.compare(0, expectedKey.size(), expectedKey) != 0) return false;
    Reader in(bytes);
    in.Take(expectedKey.size());
    std::uint64_t width = 0, height = 0, alpha = 0, count = 0;
    if (!in.Get(width, 4) || !in.Get(height, 4) || !in.Get(alpha, 1) || !in.Get(count, 4))
        return false;
    // Width and height are 32-bit values, so their product fits in 64 bits, and the limit holds
    // before any pixels are allocated.
    if (width == 0 || height == 0 || width * height > kMaxPixels || alpha > 1) return false;
    const std::uint64_t pixels = width * height;
    // Settles the exact length, so the reads below stay in bounds: a 2 by 1 picture with alpha and
    // one rectangle must have 16 + 8 + 8 = 32 bytes left, the last 8 being the hash.
    if (in.Left() != count * 16 + pixels * (alpha ? 4 : 3) + 8) return false;
    wxRegion shape;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t v[4];
        for (std::uint64_t& part : v)
            if (!in.Get(part, 4)) return false;
        const auto at = [](std::uint64_t u) {
            return static_cast<int>(static_cast<std::int32_t>(u));
        };
        shape.Union(at(v[0]), at(v[1]), at(v[2]), at(v[3]));
    }
    // wxImage takes buffers of malloc's.
    unsigned char* rgb = static_cast<unsigned char*>(std::malloc(pixels * 3));
    if (!rgb) return false;
    std::memcpy(rgb, in.Take(pixels * 3), pixels * 3);
    // The image owns rgb from here on, so the early return below releases it too.
    wxImage picture(static_cast<int>(width), static_cast<int>(height), rgb);
    if (alpha) {
        unsigned char* plane = static_cast<unsigned char*>(std::malloc(pixels));
        if (!plane) return false;
        std::memcpy(plane, in.Take(pixels), pixels);
        picture.SetAlpha(plane);
    }
    // Filled last, so a rejected entry leaves the caller's result empty for the decoding that
    // follows.
    out.picture = picture;
    out.shape = shape;
    out.fromCache = true;
    return true;
}

bool ReadWhole(const wxString& path, std::string& bytes) {
    wxLogNull quiet;  // a missing entry is the usual first case
    wxFFile file(path, "rb");
    if (!file.IsOpened()) return false;
    // Bounded before the string grows, at 81 MiB: pixels take at most four bytes each, and the
    // rest leaves room for the key and the rectangles.
    const wxFileOffset length = file.Length();
    if (length <= 0 || static_cast<std::uint64_t>(length) > kMaxPixels * 5 + (1u << 20))
        return false;
    bytes.resize(static_cast<size_t>(length));
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}

}  // namespace

// Named by the path alone, so a changed picture overwrites its old entry; if two paths shared a
// hash, the key inside would still tell them apart.
wxString SkinPictureCacheFile(const wxString& pngPath, const wxString& cacheDir) {
    const std::string path = pngPath.utf8_string();
    return cacheDir +
           wxString::Format("/skin-%016llx.cache",
                            static_cast<unsigned long long>(XXH3_64bits(path.data(), path.size())));
}

SkinPicture LoadSkinPicture(const wxString& pngPath, const wxString& cacheDir) {
    SkinPicture result;
    SourceKey key;
    // The key is taken before decoding, to be compared with a second one afterwards.
    const bool keyed = !cacheDir.empty() && KeyOf(pngPath, key);
    const wxString entry = keyed ? SkinPictureCacheFile(pngPath, cacheDir) : wxString();
    std::string bytes;
    if (keyed && ReadWhole(entry, bytes) && Decode(bytes, key, result)) return result;

    if (!pngPath.empty()) result.picture.LoadFile(pngPath, wxBITMAP_TYPE_PNG);
    // An unreadable picture has no outline to trace and leaves no entry behind.
    if (!result.picture.IsOk()) return result;
    result.shape = FrameShape(result.picture);
    // A picture with a mask colour keeps it only in its own file: not kept here.
    SourceKey after;
    // If the file changed while it was being decoded, the old key might be stored with the new
    // pixels, so the result is used but not written.
    if (!keyed || result.picture.HasMask() || !KeyOf(pngPath, after) || after.size != key.size ||
        after.seconds != key.seconds || after.nanoseconds != key.nanoseconds)
        return result;
    if (!wxFileName::DirExists(cacheDir)) {
        wxLogNull quiet;
        wxFileName::Mkdir(cacheDir, 0700, wxPATH_MKDIR_FULL);
    }
    // A failure to write only means the work is done again next time.
    WriteFileAtomically(std::string(entry.fn_str()), Encode(key, result.picture, result.shape),
                        0600);
    return result;
}
