// SPDX-License-Identifier: GPL-3.0-or-later
// Kept clipboard text offered in other text forms than the one it was copied in: UTF-8 text as
// Latin-1 for older programs, Latin-1 text as UTF-8. Converted a piece at a time, as a large text
// is sent in pieces, so that no converted copy of the whole is ever made.
#pragma once

#include <cstddef>
#include <string>

enum class TextConversion { AsIs, Utf8ToLatin1, Latin1ToUtf8 };

// Converts source from offset on, taking at most maxIn bytes of it and never splitting a UTF-8
// character, and moves offset past what it took (at least one byte while any is left). A
// character that Latin-1 lacks, or a byte that is no UTF-8, becomes '?'.
std::string ConvertTextPiece(const char* source, std::size_t size, std::size_t& offset,
                             std::size_t maxIn, TextConversion conversion);

// The length of the UTF-8 character that starts source at offset; 0 when the bytes there are no
// UTF-8 character, or one cut off by the end.
std::size_t Utf8CharLength(const char* source, std::size_t size, std::size_t offset,
                           unsigned& codePoint);
