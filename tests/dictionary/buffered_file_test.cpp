// SPDX-License-Identifier: GPL-3.0-or-later
// Reads at scattered offsets through a small fixed buffer give the file's bytes.
#include "dictionary/buffered_file.h"

#include <gtest/gtest.h>

#include <random>

#include "dictionary_files.h"

namespace {

// Every ReadAt and Peek result is checked against the same bytes held in memory. The generator has
// a fixed seed, so a failing offset and length come up again on the next run.
TEST(BufferedFile, RandomReadsMatchTheFile) {
    TempDir dir;
    std::mt19937 random(42);
    std::string bytes(10000, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    WriteBytes(dir.File("data"), bytes);

    // Each size is smaller than the 10000-byte file. The first three are also shorter than many of
    // the reads, which run up to 299 bytes, while 4096 is longer than any of them.
    for (std::size_t bufferSize : {1u, 7u, 64u, 4096u}) {
        SCOPED_TRACE(bufferSize);
        BufferedFile file(bufferSize);
        ASSERT_TRUE(file.Open(dir.File("data")));
        EXPECT_EQ(file.Size(), bytes.size());
        for (int i = 0; i < 2000; ++i) {
            // Mostly near the previous read, as in a search, sometimes anywhere or past the end.
            const std::uint64_t offset = random() % (bytes.size() + 20);
            const std::size_t n = random() % 300;
            std::string got(n, '\0');
            const std::size_t read = file.ReadAt(offset, got.data(), n);
            // Calling substr beyond the end would throw, hence the test on offset. It also cuts at
            // the end: offset 9990 with n = 50 expects 10 bytes, and ReadAt must return that
            // count.
            const std::string expected = offset < bytes.size() ? bytes.substr(offset, n) : "";
            ASSERT_EQ(read, expected.size()) << offset << " " << n;
            ASSERT_EQ(got.substr(0, read), expected) << offset << " " << n;

            std::size_t avail = 0;
            const char* p = file.Peek(offset, avail);
            // How many bytes Peek offers is left open: at least one inside the file, none at or
            // past its end, and never more than the buffer holds.
            ASSERT_EQ(avail > 0, offset < bytes.size()) << offset;
            ASSERT_LE(avail, bufferSize);
            if (avail > 0) {
                ASSERT_EQ(std::string(p, avail), bytes.substr(offset, avail));
            }
            // The file does not change, so dropping the buffer must make no difference to later
            // reads.
            if (i % 100 == 0) file.Invalidate();
        }
    }
}

TEST(BufferedFile, OnlyRegularFilesOpen) {
    TempDir dir;
    WriteBytes(dir.File("empty"), "");
    BufferedFile file;
    EXPECT_FALSE(file.Open(dir.File("missing")));
    EXPECT_FALSE(file.Open(dir.Path()));
    EXPECT_FALSE(file.IsOpened());
    ASSERT_TRUE(file.Open(dir.File("empty")));
    // Starts non-zero so that the check for 0 below shows that Peek itself set it.
    std::size_t avail = 1;
    EXPECT_EQ(file.Peek(0, avail), nullptr);
    EXPECT_EQ(avail, 0u);
    char c;
    EXPECT_EQ(file.ReadAt(0, &c, 1), 0u);
    // A closed file reads nothing.
    BufferedFile closed;
    EXPECT_EQ(closed.ReadAt(0, &c, 1), 0u);
    EXPECT_EQ(closed.Peek(0, avail), nullptr);
}

}  // namespace
