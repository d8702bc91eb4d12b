// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clipboard_text_forms.h"

#include <algorithm>

// Checks and decodes single UTF-8 characters, and converts text between UTF-8 and Latin-1 piece by
// piece. A caller repeats ConvertTextPiece with the same offset variable until it reaches size;
// the offset is the only state carried between pieces. Utf8CharLength reads the lead byte
// unchecked, so its offset must be below size.
std::size_t Utf8CharLength(const char* source, std::size_t size, std::size_t offset,
                           unsigned& codePoint) {
    const auto lead = static_cast<unsigned char>(source[offset]);
    std::size_t length = 0;
    unsigned minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        // The smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is
        // refused.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (size - offset < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(source[offset + i]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Over-long forms, surrogates and values past Unicode are no characters.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000))
        return 0;
    return length;
}

std::string ConvertTextPiece(const char* source, std::size_t size, std::size_t& offset,
                             std::size_t maxIn, TextConversion conversion) {
    const std::size_t start = offset;
    std::size_t end = offset + std::min(maxIn, size - offset);
    // Even a maxIn of 0 takes one byte, so a calling loop always gets on.
    if (end == start && start < size) end = start + 1;
    std::string out;
    switch (conversion) {
        case TextConversion::AsIs:
            out.assign(source + start, end - start);
            offset = end;
            return out;
        case TextConversion::Latin1ToUtf8:
            out.reserve((end - start) * 2);
            for (std::size_t i = start; i < end; ++i) {
                const auto c = static_cast<unsigned char>(source[i]);
                if (c < 0x80) {
                    out += static_cast<char>(c);
                } else {
                    // The top two bits go into the first byte, the low six into the second: E9
                    // becomes C3 A9.
                    out += static_cast<char>(0xC0 | (c >> 6));
                    out += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            offset = end;
            return out;
        case TextConversion::Utf8ToLatin1:
            break;
    }
    out.reserve(end - start);
    std::size_t i = start;
    while (i < end) {
        unsigned codePoint = 0;
        // Given size rather than end, so that a character crossing the piece's end is still seen
        // whole.
        const std::size_t length = Utf8CharLength(source, size, i, codePoint);
        if (length == 0) {
            out += '?';
            // Only one byte is skipped, so decoding can resume at the very next one.
            ++i;
            continue;
        }
        // A character cut by the piece's end goes with the next piece, unless it is the first.
        if (i + length > end && i > start) break;
        out += codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
        i += length;
    }
    // This may lie before end, when a character was held over, or up to three bytes past it, when
    // the first one was longer than the piece.
    offset = i;
    return out;
}
