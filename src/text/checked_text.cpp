// SPDX-License-Identifier: GPL-3.0-or-later
#include "checked_text.h"

#include <cstdint>
#include <string>

// Replaces what is not a character with U+FFFD, both as plain code points and as numeric
// references in HTML. Both functions rely on this one range test and return their input unchanged
// when they find nothing to replace. Zero passes here; the reference scan rejects it separately.
bool IsValidCodePoint(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

wxString WithValidCodePoints(const wxString& text) {
    // A wxString here holds one wchar_t (UTF-32) per code point.
    const wchar_t* data = text.wc_str();
    const std::size_t length = text.length();
    std::size_t i = 0;
    while (i < length && IsValidCodePoint(static_cast<char32_t>(data[i]))) ++i;
    if (i == length) return text;
    std::wstring out(data, length);
    for (; i < length; ++i)
        if (!IsValidCodePoint(static_cast<char32_t>(out[i]))) out[i] = kReplacementCharacter;
    return wxString(out);
}

wxString WithValidCharacterReferences(const wxString& html) {
    wxString out;
    std::size_t copied = 0;
    std::size_t at = 0;
    while ((at = html.find("&#", at)) != wxString::npos) {
        std::size_t i = at + 2;
        const bool hex = i < html.length() && (html[i] == 'x' || html[i] == 'X');
        if (hex) ++i;
        const std::size_t digits = i;
        std::uint64_t value = 0;
        while (i < html.length()) {
            const wxUniChar c = html[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0) break;
            // Past the range already: more digits cannot bring it back.
            if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + digit;
            ++i;
        }
        // "&#" or "&#x" without a digit after it is no reference and stays as written.
        if (i == digits) {
            at = i;
            continue;
        }
        // The digit loop stops growing value at 0x10FFFFF at the latest, so the cast cannot wrap a
        // huge number into a valid one.
        if (value == 0 || !IsValidCodePoint(static_cast<char32_t>(value))) {
            // The semicolon is left to the next copied stretch: "a&#0;b" adds "a&#xFFFD" here and
            // ";b" later.
            out += html.Mid(copied, at - copied) + "&#xFFFD";
            copied = i;
        }
        at = i;
    }
    // A replacement moves copied to 3 or more, so 0 means there was none.
    if (copied == 0) return html;
    return out + html.Mid(copied);
}
