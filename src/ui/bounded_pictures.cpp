// SPDX-License-Identifier: GPL-3.0-or-later
#include "bounded_pictures.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The bytes 01 40 give 0x0140, which is 320. Callers check that the bytes exist.
std::uint32_t Big16(const unsigned char* p) {
    return std::uint32_t(p[0]) << 8 | p[1];
}
std::uint32_t Big32(const unsigned char* p) {
    return Big16(p) << 16 | Big16(p + 2);
}
std::uint32_t Little16(const unsigned char* p) {
    return std::uint32_t(p[1]) << 8 | p[0];
}
// Goes through a signed 32-bit value so that FE FF FF FF reads as -2; BMP heights may be negative.
std::int64_t Little32(const unsigned char* p) {
    return static_cast<std::int32_t>(Little16(p + 2) << 16 | Little16(p));
}

// Takes 64-bit values so that an unsigned size past the int range is still seen as too large here,
// instead of turning negative in wxSize.
wxSize Checked(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return wxDefaultSize;
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

// Walks the segments from the one after the two-byte start marker until a frame header gives the
// size. Data that ends early, or a segment that does not begin with FF, gives wxDefaultSize.
wxSize JpegSize(const unsigned char* data, std::size_t size) {
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return wxDefaultSize;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them; reading one would jump to a wrong
        // place.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::size_t length = Big16(data + at + 2);
        // Start of frame: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            // The loop has checked only four bytes. Height lies at offset 5 and width at 7, each
            // two bytes long, so nine are needed.
            if (at + 9 > size) return wxDefaultSize;
            return Checked(Big16(data + at + 7), Big16(data + at + 5));
        }
        // The length counts its own two bytes, so a smaller one is malformed.
        if (length < 2) return wxDefaultSize;
        // The marker's two bytes are not in the length: a segment at 2 with length 16 is followed
        // by one at 20.
        at += 2 + length;
    }
    return wxDefaultSize;
}

}  // namespace

// Each format is tried only when size covers its signature and both dimensions, so no read passes
// the end and an empty buffer is never touched.
wxSize PictureSizeFromHeader(const unsigned char* data, std::size_t size) {
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature takes 8 bytes and the chunk length 4, which puts "IHDR" at 12, width at 16 and
    // height at 20.
    if (size >= 24 && std::equal(kPng, kPng + 8, data) && std::equal(data + 12, data + 16, "IHDR"))
        return Checked(Big32(data + 16), Big32(data + 20));
    if (size >= 10 &&
        (std::equal(data, data + 6, "GIF87a") || std::equal(data, data + 6, "GIF89a"))) {
        // The logical screen; a frame larger than it is refused by the decoder.
        return Checked(Little16(data + 6), Little16(data + 8));
    }
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return JpegSize(data, size);
    if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
        const std::int64_t headerSize = Little32(data + 14);
        // The 12-byte header stores 16-bit dimensions; the longer ones store signed 32-bit values
        // at 18 and 22.
        if (headerSize == 12) return Checked(Little16(data + 18), Little16(data + 20));
        // A negative height is a picture stored top-down.
        const std::int64_t height = Little32(data + 22);
        // Negating in 64 bits keeps the lowest 32-bit height from overflowing; it becomes
        // 2147483648, which Checked refuses.
        return Checked(Little32(data + 18), height < 0 ? -height : height);
    }
    return wxDefaultSize;
}

bool PictureSizeAllowed(const wxSize& size) {
    if (size.x <= 0 || size.y <= 0) return false;
    if (size.x > kMaxPictureSide || size.y > kMaxPictureSide) return false;
    // The side limit alone is not enough: 8192 x 4096 takes exactly 128 MiB and passes, while 8192
    // x 8192 takes 256 MiB and does not.
    return static_cast<std::uint64_t>(size.x) * size.y * 4 <= kMaxPictureBytes;
}

namespace {

// The library's handler for the format, behind a look at the picture's size.
class BoundedImageHandler : public wxImageHandler {
  public:
    // Takes over the decoder and copies its identity, so that lookups by name, extension, type or
    // MIME type find this handler in its place.
    explicit BoundedImageHandler(std::unique_ptr<wxImageHandler> decoder)
        : m_decoder(std::move(decoder)) {
        SetName(m_decoder->GetName());
        SetExtension(m_decoder->GetExtension());
        SetAltExtensions(m_decoder->GetAltExtensions());
        SetType(m_decoder->GetType());
        SetMimeType(m_decoder->GetMimeType());
    }

    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override {
        // Read whole into memory first: the decoders seek, and the stream may not.
        std::vector<unsigned char> bytes;
        unsigned char buffer[65536];
        do {
            stream.Read(buffer, sizeof buffer);
            bytes.insert(bytes.end(), buffer, buffer + stream.LastRead());
            // Checked after each block, so memory use passes the limit by at most one 64 KiB block
            // before the load is given up.
            if (bytes.size() > kMaxPictureFileBytes) {
                wxLogWarning("A %s picture of more than %zu MiB was not loaded.", GetName(),
                             kMaxPictureFileBytes >> 20);
                return false;
            }
        } while (stream.LastRead() > 0);
        // The size is judged before the decoder sees any data, since decoding is what allocates
        // the pixels.
        const wxSize size = PictureSizeFromHeader(bytes.data(), bytes.size());
        if (!PictureSizeAllowed(size)) {
            if (size == wxDefaultSize)
                wxLogWarning("A %s picture without a readable size was not loaded.", GetName());
            else
                wxLogWarning(
                    "A %s picture of %d x %d pixels was not loaded: the limit is %d x %d "
                    "pixels and %zu MiB.",
                    GetName(), size.x, size.y, kMaxPictureSide, kMaxPictureSide,
                    kMaxPictureBytes >> 20);
            return false;
        }
        // A new stream over the same bytes starts the decoder at the beginning; bytes must outlive
        // it.
        wxMemoryInputStream memory(bytes.data(), bytes.size());
        return m_decoder->LoadFile(image, memory, verbose, index);
    }

    bool SaveFile(wxImage* image, wxOutputStream& stream, bool verbose) override {
        return m_decoder->SaveFile(image, stream, verbose);
    }

  protected:
    // Goes through the decoder's public CanRead, as its DoCanRead is protected; CanRead also puts
    // the stream position back.
    bool DoCanRead(wxInputStream& stream) override { return m_decoder->CanRead(stream); }
    int DoGetImageCount(wxInputStream& stream) override { return m_decoder->GetImageCount(stream); }

  private:
    std::unique_ptr<wxImageHandler> m_decoder;
};

}  // namespace

void InstallBoundedImageHandlers() {
    std::unique_ptr<wxImageHandler> decoders[] = {
        std::make_unique<wxPNGHandler>(), std::make_unique<wxJPEGHandler>(),
        std::make_unique<wxGIFHandler>(), std::make_unique<wxBMPHandler>()};
    for (std::unique_ptr<wxImageHandler>& decoder : decoders) {
        // The name is taken before the move below empties decoder. Removing a handler already
        // registered under it lets the bounded one take its place, also when this function runs
        // again.
        const wxString name = decoder->GetName();
        if (wxImage::FindHandler(name)) wxImage::RemoveHandler(name);
        // The library owns its handlers.
        wxImage::AddHandler(new BoundedImageHandler(std::move(decoder)));
    }
}
