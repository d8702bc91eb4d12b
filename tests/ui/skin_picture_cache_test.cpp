// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's background and outline kept in the cache directory: read back as they were made,
// made again for a changed picture, and a damaged entry never believed.
#include "ui/skin_picture_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include <string>

#include "orv_frame.h"
#include "temp_dir.h"

namespace {

// A picture with clear corners, so that it has an outline of its own.
wxImage Picture(int width, int height, unsigned char red) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 100, 50);
    // A new wxImage has no alpha channel, and SetAlpha needs one.
    image.InitAlpha();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) image.SetAlpha(x, y, 255);
    // Three pixels are cleared: two side by side at the top left and one at the bottom right.
    // ExpectPictureOf relies on (0, 0) being among them.
    image.SetAlpha(0, 0, 0);
    image.SetAlpha(width - 1, height - 1, 0);
    image.SetAlpha(1, 0, 0);
    return image;
}

// Writes the PNG and then sets its times by hand, so that a test decides whether a rewritten file
// looks newer or not, whatever the clock says.
void Save(const wxImage& image, const wxString& path, int mtimeSeconds) {
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    const struct timeval times[2] = {{mtimeSeconds, 0}, {mtimeSeconds, 0}};
    ASSERT_EQ(utimes(path.fn_str(), times), 0);
}

// Returns the whole file as bytes, or an empty string when it cannot be opened, so callers that
// need the file to exist have to check the size.
std::string Read(const wxString& path) {
    wxFFile file(path, "rb");
    std::string bytes;
    if (file.IsOpened()) {
        bytes.resize(static_cast<size_t>(file.Length()));
        file.Read(bytes.data(), bytes.size());
    }
    return bytes;
}

void Write(const wxString& path, const std::string& bytes) {
    // Mode "wb" empties the file first, so a shorter content leaves no tail of the old one.
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}

// The same pixels, alpha and outline as the file's own picture traced afresh.
void ExpectPictureOf(const SkinPicture& got, const wxString& png) {
    // Loaded from the file and not taken from the image that was saved, so the comparison is with
    // what the PNG really holds now.
    const wxImage expected(png, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(got.picture.IsOk());
    ASSERT_EQ(got.picture.GetSize(), expected.GetSize());
    const size_t pixels = static_cast<size_t>(expected.GetWidth() * expected.GetHeight());
    // Strings built with an explicit length compare raw bytes, zeros included. A 40 by 30 picture
    // has 1200 pixels, thus 3600 bytes of colour and 1200 of alpha.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.picture.GetData()), pixels * 3),
              std::string(reinterpret_cast<const char*>(expected.GetData()), pixels * 3));
    // Must agree before the alpha is read, since GetAlpha returns null for an image without it.
    ASSERT_EQ(got.picture.HasAlpha(), expected.HasAlpha());
    if (expected.HasAlpha()) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.picture.GetAlpha()), pixels),
                  std::string(reinterpret_cast<const char*>(expected.GetAlpha()), pixels));
    }
    wxRegion difference = got.shape;
    // Xor keeps the area that lies in just one of the two regions, so an empty result means equal
    // outlines.
    difference.Xor(FrameShape(expected));
    EXPECT_TRUE(difference.IsEmpty());
    EXPECT_EQ(got.shape.Contains(0, 0), wxOutRegion);
}

// Follows one picture through a first load that makes the entry, a second that uses it, and then
// changes to the file, each of which must cause one fresh load and after it a cached one.
TEST(SkinPictureCache, ReadBackAsMadeAndMadeAgainForAnotherFile) {
    const TempDir dir;
    const wxString png = dir.File("background.png");
    const wxString cache = dir.File("cache/orvik");  // made when first needed
    Save(Picture(40, 30, 200), png, 1000000);

    const SkinPicture made = LoadSkinPicture(png, cache);
    EXPECT_FALSE(made.fromCache);
    ExpectPictureOf(made, png);
    ASSERT_TRUE(wxFileExists(SkinPictureCacheFile(png, cache)));
    const SkinPicture kept = LoadSkinPicture(png, cache);
    EXPECT_TRUE(kept.fromCache);
    ExpectPictureOf(kept, png);

    // What the entry was made from changes: another picture, another size, the same picture
    // touched, another file of the same skin name elsewhere.
    struct Change {
        const char* name;
        wxImage picture;
        int mtime;
    };
    // The cases build on each other. The first keeps dimensions and time, so neither can reveal
    // that the entry is stale; the last keeps the pixels and moves the time alone.
    const Change changes[] = {
        {"other colours, same time", Picture(40, 30, 20), 1000000},
        {"other size", Picture(44, 31, 20), 1000000},
        {"touched", Picture(44, 31, 20), 1000500},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        Save(c.picture, png, c.mtime);
        const SkinPicture again = LoadSkinPicture(png, cache);
        EXPECT_FALSE(again.fromCache);
        ExpectPictureOf(again, png);
        EXPECT_TRUE(LoadSkinPicture(png, cache).fromCache);
    }
    const wxString other = dir.File("other.png");
    Save(Picture(40, 30, 90), other, 1000000);
    ExpectPictureOf(LoadSkinPicture(other, cache), other);
    // Both pictures now share one cache directory, and loading the second must not change what the
    // first one gives.
    ExpectPictureOf(LoadSkinPicture(png, cache), png);
}

TEST(SkinPictureCache, ADamagedEntryIsIgnoredAndWrittenAnew) {
    const TempDir dir;
    const wxString png = dir.File("background.png");
    const wxString cache = dir.File("cache");
    Save(Picture(40, 30, 200), png, 1000000);
    LoadSkinPicture(png, cache);
    const wxString entry = SkinPictureCacheFile(png, cache);
    const std::string good = Read(entry);
    // Four bytes for each of the 1200 pixels make 4800. The check also rules out the empty string
    // that Read gives for a file it cannot open.
    ASSERT_GT(good.size(), 40u * 30u * 4u);

    // Another file's entry under this name.
    const wxString other = dir.File("other.png");
    // Same dimensions and time as the first picture, so the entry is sound in itself and wrong
    // merely because it belongs to another file.
    Save(Picture(40, 30, 90), other, 1000000);
    LoadSkinPicture(other, cache);
    const std::string othersEntry = Read(SkinPictureCacheFile(other, cache));

    std::string flipped = good;
    // Flips a single bit in the middle of the entry and leaves its length alone.
    flipped[good.size() / 2] ^= 0x10;
    std::string countChanged = good;
    // Changes the ninth byte from the end, the last one before the closing 8 bytes that the table
    // below cuts off as the hash.
    countChanged[good.size() - 9] ^= 0x01;
    const struct {
        const char* name;
        std::string bytes;
    } damages[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"its hash cut off", good.substr(0, good.size() - 8)},
        {"one pixel changed", flipped},
        {"last byte before the hash changed", countChanged},
        {"longer", good + "x"},
        {"another file's", othersEntry},
        {"not an entry", std::string(good.size(), 'A')},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        Write(entry, d.bytes);
        const SkinPicture read = LoadSkinPicture(png, cache);
        EXPECT_FALSE(read.fromCache);
        ExpectPictureOf(read, png);
        // The entry made anew equals the first one byte for byte, so its content may not depend on
        // when it was written. This also gives the next round a sound entry to replace.
        EXPECT_EQ(Read(entry), good);
        EXPECT_TRUE(LoadSkinPicture(png, cache).fromCache);
    }
}

TEST(SkinPictureCache, WithoutAUsableCacheThePictureIsStillRead) {
    const TempDir dir;
    const wxString png = dir.File("background.png");
    Save(Picture(40, 30, 200), png, 1000000);
    // A plain file where the cache directory should be: nothing can be written under it.
    Write(dir.File("blocked"), "x");
    for (const wxString& cache : {wxString(), dir.File("blocked")}) {
        SCOPED_TRACE(cache.utf8_string());
        // Loads twice, because a picture kept somewhere after all would show in the second round.
        for (int i = 0; i < 2; ++i) {
            const SkinPicture read = LoadSkinPicture(png, cache);
            EXPECT_FALSE(read.fromCache);
            ExpectPictureOf(read, png);
        }
    }
    // A picture that cannot be read gives an invalid image and must leave no entry behind.
    const SkinPicture missing = LoadSkinPicture(dir.File("missing.png"), dir.File("cache"));
    EXPECT_FALSE(missing.picture.IsOk());
    EXPECT_FALSE(wxFileExists(SkinPictureCacheFile(dir.File("missing.png"), dir.File("cache"))));
}

}  // namespace
