// SPDX-License-Identifier: GPL-3.0-or-later
// The two encodings of the text file: a windows-1251 file reads as before, a UTF-8 file (known
// by its marker) keeps IPA and stress marks, invalid UTF-8 reads as U+FFFD, and a stress-marked
// word is found by its plain spelling in both the lookup and the suggestions.
#include "dictionary/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/utf8_text.h"
#include "dictionary_files.h"

namespace {

// Literals are converted explicitly because a plain char pointer would be read in the current
// locale's encoding. FromUTF8 gives an empty string for invalid input, so expected texts spell
// U+FFFD out as valid bytes, and broken bytes go into the file without passing through here.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// A dictionary from text bytes and the offsets of its entries.
wxString WritePair(const TempDir& dir, const std::string& text,
                   const std::vector<std::uint32_t>& offsets) {
    // The index needs one offset more than there are entries: an entry ends where the next begins,
    // and the last one ends at the size of the text.
    std::vector<std::uint32_t> all = offsets;
    all.push_back(static_cast<std::uint32_t>(text.size()));
    WriteBytes(dir.File("en_bg.txt"), text);
    WriteBytes(dir.File("en_bg.index"), EncodeIndex(all));
    return dir.File("en_bg.index");
}

TEST(DictionaryTextEncoding, EachFileReadsAsItsEncodingSays) {
    const std::string bom = kUtf8Marker;
    const struct {
        const char* name;
        std::string text;
        // Offsets count bytes, not characters, and include the marker. In the second case the
        // marker takes 3 bytes, "house" with its line end 6, and the five two-byte characters of
        // the stressed word with theirs 11, so "water" starts at 20. The first entry still has
        // offset 0, in front of the marker.
        std::vector<std::uint32_t> offsets;
        const char* lookup;
        const char* entry;  // UTF-8
    } cases[] = {
        {"windows-1251",
         "house\n\xEA\xFA\xF9\xE0\nwater\n['wO:t@]\n\xE2\xEE\xE4\xE0\n",
         {0, 11},
         "WATER",
         "water\n['wO:t@]\nвода\n"},
        {"UTF-8 with IPA and a stress mark",
         bom + "house\n" + U("къ́ща").utf8_string() + "\nwater\n" +
             U("[ˈwɔːtə]\nвода́").utf8_string() + "\n",
         {0, 20},
         "water",
         "water\n[ˈwɔːtə]\nвода́\n"},
        {"UTF-8 stress-marked headword found by its plain spelling",
         bom + U("ка́нджа\ncanja\nку́ща\nhouse\n").utf8_string(),
         {0, 24},
         "КУЩА",
         "ку́ща\nhouse\n"},
        {"UTF-8 with invalid bytes",
         bom + "bad\xFF\xC3\n\xE2\x82 word\xF0\x9F\n",
         {0},
         "bad",
         "bad\xEF\xBF\xBD\xEF\xBF\xBD\n\xEF\xBF\xBD word\xEF\xBF\xBD\n"},
        // Only the marker tells UTF-8: without it, the same bytes are windows-1251 letters.
        {"UTF-8 bytes without the marker",
         U("water\nвода\n").utf8_string(),
         {0},
         "water",
         "water\nРІРѕРґР°\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes the same two file names, so each gets a directory of its own.
        TempDir dir;
        Dictionary dictionary(WritePair(dir, c.text, c.offsets));
        ASSERT_TRUE(dictionary.IsOpen());
        wxString entry;
        ASSERT_EQ(dictionary.LookupEntry(U(c.lookup), entry), LookupFound);
        // In the invalid case, FF and the cut C3 each give a replacement of their own, while E2 82
        // and F0 9F are cut sequences that give one apiece.
        EXPECT_EQ(entry, U(c.entry));
    }
}

TEST(DictionaryTextEncoding, StressMarkedHeadwordsAreSuggestedForThePlainPrefix) {
    TempDir dir;
    const std::string text =
        std::string(kUtf8Marker) + U("ка́нджа\ncanja\nку́ща\nhouse\n").utf8_string();
    Dictionary dictionary(WritePair(dir, text, {0, 24}));
    const wxArrayString matches = dictionary.GetPrefixMatches(U("кущ"));
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0], U("ку́ща"));
    // Slot 0 begins at the marker, which must not become part of the first headword.
    EXPECT_EQ(dictionary.ReadHeadword(0), U("ка́нджа"));
}

// A lead byte and the continuation bytes that follow it are replaced together, so E0 80 AF counts
// once. C0 can never be a lead, so it is replaced alone and the AF after it becomes a second
// error.
TEST(Utf8Decoding, BadSequencesBecomeOneReplacementEach) {
    const struct {
        const char* name;
        std::string bytes;
        const char* decoded;
        size_t bad;
    } cases[] = {
        {"plain", "abc", "abc", 0},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "é€😀", 0},
        {"lone continuation", "a\x80z", "a\xEF\xBF\xBDz", 1},
        {"cut sequence at the end", "a\xE2\x82", "a\xEF\xBF\xBD", 1},
        {"cut sequence before ASCII", "\xE2\x82z", "\xEF\xBF\xBDz", 1},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},
        {"overlong three bytes", "\xE0\x80\xAF", "\xEF\xBF\xBD", 1},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD", 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD", 1},
        {"invalid lead", "\xFF", "\xEF\xBF\xBD", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // AppendUtf8 adds to what the string already holds, so each case starts with an empty one.
        std::wstring out;
        EXPECT_EQ(AppendUtf8(c.bytes.data(), c.bytes.size(), out), c.bad);
        EXPECT_EQ(wxString(out.data(), out.size()), U(c.decoded));
    }
}

// The text has characters of one, two and three bytes, and every cut from 0 to 7 is tried. A cut
// at 6 falls inside the last character and moves back to 4.
TEST(Utf8Decoding, AnEntryCutAtItsLimitEndsOnAWholeCharacter) {
    const std::string text = "ab\xD0\xB2\xE2\x82\xAC";
    for (size_t n = 0; n <= text.size(); ++n) {
        const size_t whole = WholeCharacters(TextEncoding::Utf8, text.data(), n);
        std::wstring out;
        EXPECT_EQ(AppendUtf8(text.data(), whole, out), 0u) << n;
        // At most two bytes may be given up, as the longest character here has three; a four-byte
        // one would need a wider bound.
        EXPECT_GE(whole + 2, n) << n;
    }
    // In windows-1251 each byte is a character, so the cut that splits a UTF-8 letter here stays
    // at 3.
    EXPECT_EQ(WholeCharacters(TextEncoding::Windows1251, text.data(), 3), 3u);
}

}  // namespace
