// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_encoding.h"

#include <wx/strconv.h>

#include <array>
#include <cstring>

#include "utf8_text.h"

namespace {

// Each byte decodes on its own in a single-byte code page, so one table decodes a headword
// without a conversion call per probe. The one byte that windows-1251 leaves undefined becomes
// U+FFFD instead of failing the whole text.
const std::array<wchar_t, 256>& Windows1251Table() {
    static const std::array<wchar_t, 256> table = [] {
        std::array<wchar_t, 256> t{};
        wxCSConv converter(wxString("windows-1251"));
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            wchar_t out[2] = {0, 0};
            const size_t n = converter.IsOk() ? converter.ToWChar(out, 2, &c, 1) : wxCONV_FAILED;
            t[b] = (n == 1) ? out[0] : (b < 0x80 ? static_cast<wchar_t>(b) : L'\xFFFD');
        }
        return t;
    }();
    return table;
}

}  // namespace

TextEncoding EncodingOfText(const char* start, std::size_t n) {
    return n >= kUtf8MarkerBytes && std::memcmp(start, kUtf8Marker, kUtf8MarkerBytes) == 0
               ? TextEncoding::Utf8
               : TextEncoding::Windows1251;
}

void AppendDecodedText(TextEncoding encoding, const char* bytes, std::size_t n, std::wstring& out) {
    if (encoding == TextEncoding::Utf8) {
        AppendUtf8(bytes, n, out);
        return;
    }
    const std::array<wchar_t, 256>& table = Windows1251Table();
    const size_t at = out.size();
    out.resize(at + n);
    for (size_t i = 0; i < n; ++i) out[at + i] = table[static_cast<unsigned char>(bytes[i])];
}

std::size_t WholeCharacters(TextEncoding encoding, const char* bytes, std::size_t n) {
    if (encoding != TextEncoding::Utf8 || n == 0) return n;
    // Back over at most three continuation bytes to the lead byte of the last character.
    std::size_t lead = n;
    while (lead > 0 && n - lead < 4 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0) return n;
    const unsigned char b = static_cast<unsigned char>(bytes[lead - 1]);
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return (n - (lead - 1)) < length ? lead - 1 : n;
}
