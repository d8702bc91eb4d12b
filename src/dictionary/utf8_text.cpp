// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8_text.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

inline bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

std::size_t AppendUtf8(const char* bytes, std::size_t n, std::wstring& out) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t bad = 0;
    std::size_t i = 0;
    out.reserve(out.size() + n);
    while (i < n) {
        const unsigned char lead = b[i];
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t c = 0, least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, least = 0x10000;
        }
        std::size_t k = 1;
        while (length != 0 && k < length && i + k < n && IsContinuation(b[i + k])) {
            c = (c << 6) | (b[i + k] & 0x3F);
            ++k;
        }
        // Overlong forms, surrogates and code points past U+10FFFF are as bad as a broken
        // sequence: each of them could hide a character from a comparison.
        if (length == 0 || k < length || c < least || (c >= 0xD800 && c <= 0xDFFF) ||
            c > 0x10FFFF) {
            out.push_back(kReplacement);
            ++bad;
            // The bytes looked at after a bad lead are read again on their own.
            i += length == 0 || k == 1 ? 1 : k;
            continue;
        }
        out.push_back(static_cast<wchar_t>(c));
        i += length;
    }
    return bad;
}

wxString DecodeUtf8(const char* bytes, std::size_t n) {
    std::wstring out;
    AppendUtf8(bytes, n, out);
    return wxString(out.data(), out.size());
}
