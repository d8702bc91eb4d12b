// SPDX-License-Identifier: GPL-3.0-or-later
// Dictionaries damaged so that nothing ends where it should: megabytes without a line end, or of
// line ends only. Every read stops at its cap, so a lookup takes as long as on a sound file.
#include <gtest/gtest.h>

#include <string>

#include "dictionary/dictionary.h"
#include "dictionary_files.h"

namespace {

constexpr std::uint32_t kTextBytes = 20 * 1024 * 1024;

void ExpectEveryReadBounded(Dictionary& dictionary) {
    ASSERT_TRUE(dictionary.IsOpen());
    const auto count = static_cast<std::int32_t>(dictionary.Count());
    for (std::int32_t slot = 0; slot < count; ++slot) {
        EXPECT_LE(dictionary.ReadHeadword(slot).length(), kMaxHeadwordBytes) << slot;
        EXPECT_LE(dictionary.ReadEntryText().length(), kMaxEntryBytes) << slot;
    }
    wxString text;
    dictionary.LookupEntry("foo", text);
    EXPECT_LE(text.length(), kMaxEntryBytes);
    for (const wxString& w : dictionary.GetPrefixMatches("a"))
        EXPECT_LE(w.length(), kMaxHeadwordBytes);
    for (const wxString& w : dictionary.GetSimilarWords("aaa"))
        EXPECT_LE(w.length(), kMaxHeadwordBytes);
}

}  // namespace

TEST(DamagedDictionary, ReadsStopAtTheirCaps) {
    struct Case {
        const char* name;
        char fill;
    };
    const Case cases[] = {
        {"no line end at all", 'a'}, {"nothing but line ends", '\n'}, {"zero bytes", '\0'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir.File("en_bg.txt"), std::string(kTextBytes, c.fill));
        WriteBytes(dir.File("en_bg.index"),
                   EncodeIndex({0, kTextBytes / 4, kTextBytes / 2, kTextBytes - 1, kTextBytes}));
        Dictionary dictionary = OpenDictionaryFile(dir.File("en_bg.index"));
        ExpectEveryReadBounded(dictionary);
    }
}
