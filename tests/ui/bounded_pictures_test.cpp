// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures are measured from their headers and refused before decoding when they are too large.
// The fixtures are made here: a few header bytes, and real PNG files that zlib packs small.
#include "ui/bounded_pictures.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/log.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

using Bytes = std::string;

// Builds pictures byte by byte and checks the size read from a header, the limits put on a size,
// and the image handlers that apply both to files. The small helpers write numbers in the byte
// order each format wants, and PngChunk and WhitePng put them together into complete PNG files.
// The handler test writes such files to a temporary directory and loads them through wxImage, so
// the handlers have to be installed before its first load.
Bytes Big32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
// Keeps the low 16 bits, low byte first: 640 is 0x0280 and becomes 80 02.
Bytes Little16(unsigned v) {
    return {char(v), char(v >> 8)};
}
// The cast to unsigned keeps the two's complement bits of a negative number: -200 is 0xFFFFFF38,
// written as 38 FF FF FF.
Bytes Little32(std::int32_t v) {
    return Little16(std::uint32_t(v) & 0xFFFF) + Little16(std::uint32_t(v) >> 16);
}

// The length counts the data alone, while the checksum covers the type and the data.
Bytes PngChunk(const char* type, const Bytes& data) {
    const Bytes typed = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size());
    return Big32(data.size()) + typed + Big32(crc);
}

const Bytes kPngSignature = "\x89PNG\r\n\x1A\n";

// A black-and-white PNG (one bit a pixel, all white), packed row by row.
Bytes WhitePng(std::uint32_t width, std::uint32_t height) {
    // The length is passed because the string holds zero bytes, which would otherwise end it.
    const Bytes ihdr = Big32(width) + Big32(height) + Bytes("\x01\x00\x00\x00\x00", 5);
    // Each row starts with a filter byte of 0, and its pixels are rounded up to whole bytes: 3
    // pixels take 1 byte, 9000 take 1125.
    const Bytes row = '\0' + Bytes((width + 7) / 8, '\xFF');
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    Bytes packed;
    std::vector<unsigned char> out(1 << 16);
    // Runs once more than there are rows: the extra turn brings no input and finishes the stream.
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(last ? "" : row.data()));
        z.avail_in = last ? 0 : row.size();
        // A completely filled buffer may mean that more output is waiting, so deflate is called
        // again until it leaves room.
        do {
            z.next_out = out.data();
            z.avail_out = out.size();
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return kPngSignature + PngChunk("IHDR", ihdr) + PngChunk("IDAT", packed) + PngChunk("IEND", "");
}

TEST(PictureSize, ReadFromTheHeaderOfEachFormat) {
    struct Case {
        const char* name;
        Bytes bytes;
        wxSize size;
    };
    const Bytes jpegStart = "\xFF\xD8";
    // The length of 0x10 counts its own 2 bytes, the 4 of JFIF and the 10 zeros.
    const Bytes app0 = "\xFF\xE0" + Bytes("\x00\x10", 2) + "JFIF" + Bytes(10, '\0');
    // The frame header gives the height before the width: 0x3E80 is 16000 high and 0x1F40 is 8000
    // wide, hence wxSize(8000, 16000) below.
    const Bytes sof0 =
        "\xFF\xC0" + Bytes("\x00\x11\x08", 3) + "\x3E\x80" + "\x1F\x40";  // 16000 x 8000
    // These 14 bytes come before the info header, whose first number is its own size: with 40 the
    // sides take 32 bits each, with 12 they take 16. A negative height marks rows stored from the
    // top down, so -200 is expected as 200.
    const Bytes bmpFile = "BM" + Bytes(12, '\0');
    const Case cases[] = {
        {"PNG", WhitePng(3, 2), wxSize(3, 2)},
        {"PNG header only", (kPngSignature + PngChunk("IHDR", Big32(16000) + Big32(16000))),
         wxSize(16000, 16000)},
        {"PNG cut in its header", kPngSignature + Bytes("\0\0\0\x0DIHDR\0\0", 10), wxDefaultSize},
        {"PNG with a size past 2^31",
         kPngSignature + PngChunk("IHDR", Big32(0x80000000) + Big32(1)), wxDefaultSize},
        {"GIF", "GIF89a" + Little16(640) + Little16(480) + Bytes(3, '\0'), wxSize(640, 480)},
        {"JPEG after its metadata", jpegStart + app0 + sof0, wxSize(8000, 16000)},
        {"JPEG without a frame", jpegStart + app0, wxDefaultSize},
        {"BMP", bmpFile + Little32(40) + Little32(300) + Little32(-200) + Bytes(8, '\0'),
         wxSize(300, 200)},
        {"BMP of the oldest kind",
         bmpFile + Little32(12) + Little16(30) + Little16(20) + Bytes(8, '\0'), wxSize(30, 20)},
        {"zero by zero", kPngSignature + PngChunk("IHDR", Big32(0) + Big32(0)), wxDefaultSize},
        {"something else", "<svg width='10' height='10'/>", wxDefaultSize},
        {"nothing", "", wxDefaultSize},
    };
    for (const Case& c : cases) {
        const wxSize size = PictureSizeFromHeader(
            reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(size, c.size) << c.name;
    }
}

TEST(PictureSize, Limits) {
    EXPECT_TRUE(PictureSizeAllowed(wxSize(1, 1)));
    EXPECT_TRUE(PictureSizeAllowed(wxSize(kMaxPictureSide, 4096)));
    // Each side is within its limit, but the picture as a whole takes too many bytes.
    EXPECT_FALSE(PictureSizeAllowed(wxSize(kMaxPictureSide, kMaxPictureSide)));  // 256 MiB
    EXPECT_FALSE(PictureSizeAllowed(wxSize(kMaxPictureSide + 1, 1)));
    EXPECT_FALSE(PictureSizeAllowed(wxSize(1, kMaxPictureSide + 1)));
    // wxDefaultSize is -1 by -1, the answer for a header that could not be read.
    EXPECT_FALSE(PictureSizeAllowed(wxDefaultSize));
}

// Collects the warnings while it lives.
class Warnings : public wxLog {
  public:
    Warnings() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~Warnings() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> lines;

  protected:
    // In wxLog a lower level is more severe, so errors are kept along with warnings. Nothing is
    // passed on to the previous target.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Warning) lines.push_back(msg);
    }

  private:
    wxLog* m_previous;
};

TEST(BoundedImageHandlers, AHugePictureIsRefusedBeforeDecodingAndASmallOneLoads) {
    InstallBoundedImageHandlers();
    const TempDir dir;
    struct Case {
        const char* name;
        std::uint32_t width, height;
        bool loads;
    };
    // 9000 x 9000 packs into about 90 KB and would decode into 243 MB.
    const Case cases[] = {
        {"small", 5, 3, true},
        {"wider than the limit", 9000, 9000, false},
        {"at the side limit but too many bytes", 8192, 8192, false},
        {"long and thin", 8192, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File("picture.png");
        const Bytes png = WhitePng(c.width, c.height);
        wxFFile out(path, "wb");
        // The file has to be closed before it is loaded, or part of it could still be in the
        // buffer.
        ASSERT_TRUE(out.Write(png.data(), png.size()) == png.size() && out.Close());
        Warnings warnings;
        wxImage image;
        // Loading by a named type and by detecting the type are both tried, as the limit must hold
        // either way.
        for (const wxBitmapType type : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_ANY}) {
            EXPECT_EQ(image.LoadFile(path, type), c.loads);
            if (c.loads) {
                EXPECT_EQ(image.GetSize(), wxSize(c.width, c.height));
                EXPECT_EQ(image.GetRed(0, 0), 255);
            }
        }
        if (!c.loads) {
            // Ends the test here when nothing was logged, since the next check reads the first
            // line.
            ASSERT_FALSE(warnings.lines.empty());
            EXPECT_TRUE(warnings.lines[0].Contains(wxString::Format("%u x %u", c.width, c.height)))
                << warnings.lines[0];
        }
    }
}

}  // namespace
