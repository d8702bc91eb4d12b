// SPDX-License-Identifier: GPL-3.0-or-later
// Kept clipboard text offered in another text form, a piece at a time: no piece splits a UTF-8
// character, and the pieces together are the whole converted.
#include "platform/clipboard_text_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ConvertInPieces(const std::string& source, std::size_t piece,
                            TextConversion conversion) {
    std::string out;
    std::size_t offset = 0;
    while (offset < source.size()) {
        const std::size_t before = offset;
        out += ConvertTextPiece(source.data(), source.size(), offset, piece, conversion);
        if (offset <= before) return out + "<stuck>";
    }
    return out;
}

TEST(ClipboardTextForms, PiecesMakeTheWholeConverted) {
    const struct {
        const char* name;
        std::string source;
        TextConversion conversion;
        std::string expected;
    } cases[] = {
        {"as it is", "abc\xff", TextConversion::AsIs, "abc\xff"},
        {"Latin-1 to UTF-8", "caf\xe9 \xa0", TextConversion::Latin1ToUtf8, "caf\xc3\xa9 \xc2\xa0"},
        {"UTF-8 to Latin-1", "caf\xc3\xa9", TextConversion::Utf8ToLatin1, "caf\xe9"},
        {"beyond Latin-1", "\xe2\x82\xac \xf0\x9f\x98\x80 \xd0\xba", TextConversion::Utf8ToLatin1,
         "? ? ?"},
        {"not UTF-8", "a\xff\xc3(\xed\xa0\x80\xc0\xaf", TextConversion::Utf8ToLatin1, "a?\?(?????"},
        {"cut off at the end", "a\xe2\x82", TextConversion::Utf8ToLatin1, "a??"},
    };
    for (const auto& c : cases) {
        for (std::size_t piece :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(ConvertInPieces(c.source, piece, c.conversion), c.expected);
        }
    }
}

TEST(ClipboardTextForms, APieceEndsBeforeACharacterItWouldSplit) {
    const std::string text = "a\xd0\xba\xe2\x82\xac";  // a, к (2 bytes), € (3 bytes)
    std::size_t offset = 0;
    EXPECT_EQ(ConvertTextPiece(text.data(), text.size(), offset, 2, TextConversion::Utf8ToLatin1),
              "a");
    EXPECT_EQ(offset, 1u);
    EXPECT_EQ(ConvertTextPiece(text.data(), text.size(), offset, 4, TextConversion::Utf8ToLatin1),
              "?");
    EXPECT_EQ(offset, 3u);
    // A character longer than the piece still goes, whole, rather than none.
    EXPECT_EQ(ConvertTextPiece(text.data(), text.size(), offset, 1, TextConversion::Utf8ToLatin1),
              "?");
    EXPECT_EQ(offset, text.size());
}

}  // namespace
