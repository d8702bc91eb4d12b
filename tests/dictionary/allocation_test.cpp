// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged index that claims a huge entry must not make the engine allocate for it: the read
// is bounded by the size of the text file. Its own executable, because it replaces the global
// allocation functions to watch the largest request.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "dictionary/dictionary.h"
#include "dictionary_files.h"

namespace {
std::atomic<std::size_t> largestRequest{0};

void* Allocate(std::size_t size) {
    std::size_t seen = largestRequest.load();
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(DictionaryAllocation, HugeOffsetsAllocateNoMoreThanTheTextHolds) {
    TempDir dir;
    const std::string text = "bar\r\nx\r\nzap\r\ny\r\n";
    WriteBytes(dir.File("en_bg.txt"), text);
    struct Case {
        const char* name;
        std::vector<std::uint32_t> index;
        std::int32_t slot;
    };
    const Case cases[] = {
        {"end at the largest offset", {0, 8, 0xFFFFFFFFu}, 1},
        {"start and end far past the text", {0, 0x7FFFFFFFu, 0xFFFFFFF0u}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir.File("en_bg.index"), EncodeIndex(c.index));
        Dictionary dictionary(dir.File("en_bg.index"));
        dictionary.ReadHeadword(c.slot);
        largestRequest = 0;
        const wxString entry = dictionary.ReadEntryText();
        EXPECT_LT(largestRequest.load(), 1u << 20);
        EXPECT_LE(entry.length(), text.size());
    }
}

}  // namespace
